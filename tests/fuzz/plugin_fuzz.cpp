// The whole plug-in in a hostile game. Each input is a run: key messages of
// any code, pad controls, jumps of the tick count and the game timer, frames,
// world events (refused control and deletes, models that never load or
// leave memory, a refused camera, the pause menu, aimers, waypoints, a
// character switch or respawn, handles handed out again, a timer that
// stands still, key messages spread over the frame, the game reading keys
// itself) and reloads; and the
// game's answers, which may be anything the fuzzer likes: results and
// out-parameters, handles that exist or not, any number, NaN.
//
// Faults: a sanitizer report; a call the host rejects (a hash not in the
// native table, a wrong argument count, a null out-parameter, a call outside
// the script); a text longer than 49 characters; the game crashing.
//
// Input layout: byte 0 splits the rest into the events and the answers (the
// answers are read in a cycle, so a run of any length has them; none at all
// is a truthful game). Events, one byte to choose each and its operands after:
//   0 key message    code (index into MenuKeys, or 200+ for any 32-bit code),
//                    flags (bit 0 alt, 1 was down, 2 up, bits 4-7 repeats)
//   1 key tap        index into MenuKeys: down, a frame, up
//   2 pad            index into PadControls (200+: any control), down or up
//   3 tick count     add up to 4 s, set near the wrap, or set anything
//   4 game timer     the same
//   5 frames         1 to 32
//   6 world event    index into WorldEvents
//   7 key held       index into MenuKeys, held for up to 1020 frames
//   8 reload         unload, then load from load-time state
//   9 frame length   1 to 64 ms
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "core/host.h"
#include "fuzz_input.h"
#include "run_totals.h"
#include "plugin_image.h"
#include "scenario/scenario.h"

namespace {

constexpr std::uint32_t MenuKeys[] = {
    0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69,  // the keypad
    0x0D, 0x1B, 0x08, 0x20,                                      // Enter, Escape, Backspace, space
    '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'D', 'E', 'F', 'G',
    'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z',
};
constexpr int PadControls[] = {206, 205, 223, 232, 233, 225, 189, 190};

const char* const WorldEvents[] = {
    "set control-enforced on",   "set control-enforced off",  "set created-controlled off",
    "set created-controlled on", "set control-after never",   "set control-after 0",
    "set control-after 1",       "set camera-refused on",     "set camera-refused off",
    "set models-in-memory off",  "set models-in-memory on",   "set pause-menu on",
    "set pause-menu off",        "waypoint 100 200 30",       "waypoint off",
    "other-player 1 aim both",   "other-player 2 aim free",   "other-player 1 aim off",
    "player enter-vehicle kuruma2", "player leave-vehicle",   "set ptfx-load-frames 400",
    "set ptfx-load-frames 0",    "set model-load-frames 2000", "set model-load-frames 3",
    "set ground-height none",    "set ground-height 0",       "player shoot 30",
    "player weapon weapon_pistol", "set texture-load-frames 5000", "set texture-load-frames 2",
    "player switch",             "player switch delete",      "player respawn 10 20 30",
    "set handle-reuse on",       "set handle-reuse off",      "set timer-scale 0",
    "set timer-scale follow",    "set timer-scale 1",         "set key-arrival spread",
    "set key-arrival start",     "set game-reads-keys off",   "set game-reads-keys on",
    "model out kuruma2",         "set model-evict-frames 0",  "set model-evict-frames 100",
    "set string-to-int zero-on-success", "set string-to-int true-on-success",
    "other-player 3 aim off\nplayer aim player3 free", "other-player 3 aim off\nplayer aim player3 target",
    "player aim off",            "player enter-vehicle lazer", "player enter-vehicle buzzard",
    "player enter-vehicle submersible", "player die",         "set respawn-frames 0",
    "set respawn-frames 300",    "set ground-distance 0",     "set ground-distance 400",
    "set ground-distance 100000",
};

constexpr int MaxFrames = 3000;
constexpr std::size_t MaxTextLength = 49;

// The plug-in beside this program, where a fuzzing service's build puts
// both; else the one this build made.
std::string pluginPath() {
    std::error_code ec;
    const std::filesystem::path beside =
        std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "VexlorV1.so";
    if (!ec && std::filesystem::exists(beside, ec)) return beside.string();
    return VEXLOR_FUZZ_PLUGIN;
}

fuzz::PluginImage& image() {
    static fuzz::PluginImage img = [] {
        fuzz::PluginImage i;
        std::string error;
        if (!i.open(pluginPath(), error)) {
            std::fprintf(stderr, "plugin_fuzz: %s\n", error.c_str());
            std::abort();
        }
        return i;
    }();
    return img;
}

[[noreturn]] void fault(const std::string& what) {
    std::fprintf(stderr, "plugin_fuzz: %s\n", what.c_str());
    std::abort();
}

// The game's answer to one call, as the fuzzer chooses it.
class HostileGame {
public:
    explicit HostileGame(fuzz::Cycle answers) : answers_(answers), keepBelow_(answers_.byte()) {}

    void answer(const sim::Call& c) {
        checkTexts(c);
        if (answers_.empty() || !mayLie(c.id)) return;
        if (answers_.byte() < keepBelow_) return;
        switch (c.info.result) {
            case ResultKind::Void: break;
            case ResultKind::Int: c.returnInt(handle(c)); break;
            case ResultKind::Unsigned: c.returnUnsigned(answers_.u32()); break;
            case ResultKind::Bool: c.returnBool((answers_.byte() & 1) != 0); break;
            case ResultKind::Float: c.returnFloat(number()); break;
            case ResultKind::Vector: c.returnVector(number(), number(), number()); break;
        }
        for (int n = 0; n < c.info.paramCount; ++n) {
            switch (c.info.params[static_cast<std::size_t>(n)]) {
                case ArgKind::IntRef: *c.intRef(n) = handle(c); break;
                case ArgKind::UnsignedRef: *c.unsignedRef(n) = answers_.u32(); break;
                case ArgKind::FloatRef: *c.floatRef(n) = number(); break;
                default: break;
            }
        }
    }

private:
    fuzz::Cycle answers_;
    std::uint8_t keepBelow_;

    static void checkTexts(const sim::Call& c) {
        for (int n = 0; n < c.info.paramCount; ++n) {
            if (c.info.params[static_cast<std::size_t>(n)] != ArgKind::Text) continue;
            const char* text = c.s(n);
            if (std::strlen(text) > MaxTextLength)
                fault(std::string(c.info.name) + " was given a text of " + std::to_string(std::strlen(text)) +
                      " characters: " + text);
        }
    }

    // The world's own answer stands where a lie would only make the world
    // disagree with itself: whether a thing exists, and what was created
    // (an entity the plug-in never heard of would fill a pool behind its back).
    static bool mayLie(NativeId id) {
        switch (id) {
            case NativeId::DOES_ENTITY_EXIST:
            case NativeId::DOES_CAM_EXIST:
            case NativeId::DOES_PARTICLE_FX_LOOPED_EXIST:
            case NativeId::CREATE_PED:
            case NativeId::CREATE_VEHICLE:
            case NativeId::CREATE_OBJECT:
            case NativeId::CREATE_CAM:
            case NativeId::START_PARTICLE_FX_LOOPED_AT_COORD:
            case NativeId::DELETE_ENTITY: return false;
            default: return true;
        }
    }

    // 0, -1, the player's ped, a live or a deleted entity, a small number or any.
    int handle(const sim::Call& c) {
        const sim::Entities& es = c.world.entities;
        switch (answers_.byte() % 7) {
            case 0: return 0;
            case 1: return -1;
            case 2: return es.playerPed;
            case 3:
            case 4: {
                if (answers_.byte() % 2 == 0) {
                    std::size_t n = answers_.byte() % es.all.size();
                    for (const auto& [h, e] : es.all)
                        if (n-- == 0) return h;
                }
                // One that left the world: a handle handed out before that names nothing now.
                for (int h = es.nextHandle - 1 - answers_.byte(); h >= 0x100; --h)
                    if (es.find(h) == nullptr) return h;
                return es.playerPed;
            }
            case 5: return answers_.byte();
            default: return static_cast<int>(answers_.u32());
        }
    }

    float number() {
        switch (answers_.byte() % 6) {
            case 0: return 0.0f;
            case 1: return -1.0f;
            case 2: return 1e30f;
            case 3: return __builtin_nanf("");
            case 4: return static_cast<float>(static_cast<int>(answers_.u32() % 4001) - 2000);
            default: {
                const std::uint32_t bits = answers_.u32();
                float f;
                std::memcpy(&f, &bits, sizeof f);
                return f;
            }
        }
    }
};

// The game is free to remove what the plug-in marked as no longer needed,
// and here it does so at once: the containers of a ramp activated on every
// frame would otherwise pile up by the ten thousand.
void collectGarbage(sim::Host& host) {
    sim::Entities& es = host.world.entities;
    std::vector<int> released;
    for (const auto& [handle, e] : es.all)
        if (e.noLongerNeeded) released.push_back(handle);
    for (const int handle : released) es.remove(handle);
}

void checked(sim::Host& host) {
    if (host.failed()) fault("the run ended: " + host.failure());
}

void queueKey(sim::Host& host, std::uint32_t code, std::uint8_t flags) {
    sim::KeyMessage m;
    m.key = code;
    m.repeats = static_cast<std::uint16_t>(1 + (flags >> 4));
    m.isWithAlt = flags & 1;
    m.wasDownBefore = (flags >> 1) & 1;
    m.isUpNow = (flags >> 2) & 1;
    host.queueKey(m);
}

std::uint32_t timeJump(fuzz::Input& in, std::uint32_t now) {
    switch (in.byte() % 3) {
        case 0: return now + in.u16() % 4001;
        case 1: return 0xFFFFFFFFu - in.u16();
        default: return in.u32();
    }
}

void run(fuzz::Input& events, sim::Host& host) {
    fuzz::PluginImage& plugin = image();
    int frames = 0;
    auto step = [&](int n) {
        for (int k = 0; k < n && frames < MaxFrames; ++k, ++frames) {
            host.runFrame();
            checked(host);
            collectGarbage(host);
        }
    };
    while (!events.empty() && frames < MaxFrames) {
        switch (events.byte() % 10) {
            case 0: {
                const std::uint8_t k = events.byte();
                const std::uint32_t code = k < 200 ? MenuKeys[k % std::size(MenuKeys)] : events.u32();
                queueKey(host, code, events.byte());
                break;
            }
            case 1: {
                const std::uint32_t code = MenuKeys[events.pick(std::size(MenuKeys))];
                host.keyDown(code);
                step(1);
                host.keyUp(code);
                break;
            }
            case 2: {
                const std::uint8_t c = events.byte();
                const int control = c < 200 ? PadControls[c % std::size(PadControls)] : static_cast<int>(events.u32());
                if (events.flag()) host.world.input.padDown(control);
                else host.world.input.padUp(control);
                break;
            }
            case 3: host.tickCount = timeJump(events, host.tickCount); break;
            case 4: host.gameTimer = timeJump(events, host.gameTimer); break;
            case 5: step(1 + events.byte() % 32); break;
            case 6: {
                // An event of more than one line has them apart by newlines.
                const std::string lines = WorldEvents[events.pick(std::size(WorldEvents))];
                for (std::size_t from = 0; from <= lines.size();) {
                    const std::size_t end = std::min(lines.find('\n', from), lines.size());
                    const std::string line = lines.substr(from, end - from);
                    const std::string error = sim::runScenarioLine(host, line);
                    if (!error.empty()) fault(line + ": " + error);
                    from = end + 1;
                }
                break;
            }
            case 7: {
                const std::uint32_t code = MenuKeys[events.pick(std::size(MenuKeys))];
                host.keyDown(code);
                step(events.byte() * 4);
                host.keyUp(code);
                break;
            }
            case 8:
                host.unload();
                plugin.restore();
                if (!host.load(plugin.path())) fault("reload: " + host.failure());
                break;
            case 9: host.frameMs = 1 + events.byte() % 64; break;
        }
        checked(host);
    }
    step(8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::PluginImage& plugin = image();
    plugin.restore();
    const std::size_t split = size == 0 ? 0 : 1 + (size - 1) * data[0] / 255;
    fuzz::Input events(data + (size == 0 ? 0 : 1), split == 0 ? 0 : split - 1);
    HostileGame game(fuzz::Cycle(data + split, size - split));

    sim::Host host;
    host.keepCalls = false;
    // Pools as big as memory allows: a full pool here would only say that
    // lies about the world added up; bounded spawns are the soak's business.
    for (int& capacity : host.world.entities.capacity) capacity = 1 << 20;
    host.answerHook = [&game](const sim::Call& c) { game.answer(c); };
    if (!host.load(plugin.path())) fault("load: " + host.failure());
    run(events, host);
    fuzz::countInput("plugin_fuzz", host);
    return 0;
}
