// The seeded soak: random but plausible play against the simulated game,
// scenario after scenario, each a fresh game with the plug-in loaded. A
// scenario is a stream of what a player and the game do: the open
// combination on keys and on the pad, navigation on every page, values
// changed with held keys, typed text with Escape and Backspace, every
// feature switched on and off, and world events (waypoints, aimers, refused
// control and deletes, models that never load or leave memory, the pause
// menu, both clocks near their wrap, character switches and respawns,
// handles handed out again, a timer that stands still, key messages spread
// over the frame, keys the game acts on). After every event the run checks:
//   - the game did not crash and took every call (the native table's
//     hashes and argument counts);
//   - every text the plug-in passed is at most 49 characters;
//   - no call named a handle the plug-in had deleted;
//   - the plug-in's live entities stay within massacre mode's bound (30
//     vehicles, 60 peds) plus what escort made and the cars handed over to
//     the player, at most one scripted camera and one looped effect
//     (soak_checks.h).
// The game removes the objects the plug-in released as no longer needed
// (the ramp's containers) at the end of each frame, as it is free to; the
// world's own clean-up removes released peds and vehicles far away.
//
//   soak [--seed N] [--frames N] [--scenario-frames N]
// runs scenarios from the seed until the frames are played and prints one
// line: frames, scenarios, findings. Exits 1 when anything was found.
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/host.h"
#include "scenario/scenario.h"
#include "soak_checks.h"

namespace {

struct Options {
    unsigned seed = 1;
    long long frames = 200'000;
    int scenarioFrames = 4000;
};

bool parseOptions(int argc, char** argv, Options& o) {
    for (int n = 1; n + 1 < argc; n += 2) {
        const std::string name = argv[n];
        const long long value = std::atoll(argv[n + 1]);
        if (value <= 0) return false;
        if (name == "--seed") o.seed = static_cast<unsigned>(value);
        else if (name == "--frames") o.frames = value;
        else if (name == "--scenario-frames") o.scenarioFrames = static_cast<int>(value);
        else return false;
    }
    return argc % 2 == 1;
}

// One scenario's events, drawn as it goes.
class PlayStream {
public:
    explicit PlayStream(unsigned seed) : rng_(seed) {}

    std::vector<std::string> next() {
        const int r = between(0, 99);
        if (r < 12) {
            // An event of more than one line has them apart by newlines.
            std::vector<std::string> lines;
            std::istringstream event(pick(WorldEvents));
            for (std::string line; std::getline(event, line);) lines.push_back(line);
            lines.push_back("frames 1");
            return lines;
        }
        if (r < 15) return {clockNearWrap(), "frames 1"};
        if (r < 20) return {"frames " + std::to_string(between(1, 90))};
        if (r < 24) return {"key tap " + pick(NavigationKeys), "frames 1"};  // a stray key, menu open or not
        return visit();
    }

private:
    std::mt19937 rng_;

    static constexpr const char* NavigationKeys[] = {"VK_NUMPAD2", "VK_NUMPAD2", "VK_NUMPAD2", "VK_NUMPAD8",
                                                     "VK_NUMPAD5", "VK_NUMPAD5", "VK_NUMPAD0", "VK_NUMPAD4",
                                                     "VK_NUMPAD6"};
    static constexpr const char* HeldKeys[] = {"VK_NUMPAD4", "VK_NUMPAD6", "VK_NUMPAD2", "VK_NUMPAD8"};
    static constexpr const char* PadControls[] = {"223", "232", "233", "225", "189", "190"};
    static constexpr const char* WorldEvents[] = {
        "waypoint 120 -40 30", "waypoint off", "other-player 1 aim both", "other-player 2 aim free",
        "other-player 1 aim off", "other-player 2 aim off", "set control-enforced on", "set control-enforced off",
        "set created-controlled off", "set created-controlled on", "set control-after never", "set control-after 1",
        "model unknown prop_container_01a", "model in prop_container_01a", "model unknown kuruma2",
        "model in kuruma2", "set models-in-memory off", "set models-in-memory on", "set camera-refused on",
        "set camera-refused off", "set pause-menu on", "set pause-menu off", "player enter-vehicle adder",
        "player leave-vehicle", "player weapon weapon_pistol", "player shoot 20", "set ptfx-load-frames 600",
        "set ptfx-load-frames 0", "player switch", "player switch delete", "player respawn -420 1120 326",
        "set handle-reuse on", "set handle-reuse off", "set timer-scale 0", "set timer-scale follow",
        "set timer-scale 1", "set key-arrival spread", "set key-arrival start", "set game-reads-keys off",
        "set game-reads-keys on", "model out kuruma2", "set model-evict-frames 0", "set model-evict-frames 100",
        "key tap VK_ESCAPE", "key tap 6", "key tap F", "set string-to-int zero-on-success",
        "set string-to-int true-on-success", "other-player 3 aim off\nplayer aim player3 free",
        "other-player 3 aim off\nplayer aim player3 target", "player aim off", "player enter-vehicle lazer",
        "player enter-vehicle buzzard", "player enter-vehicle submersible", "player die", "set respawn-frames 30",
        "set respawn-frames 300", "set ground-distance 0", "set ground-distance 400", "set ground-distance 100000",
        "key tap VK_NUMPAD8", "key tap VK_NUMPAD4",
    };

    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    template <std::size_t N>
    std::string pick(const char* const (&list)[N]) {
        return list[between(0, static_cast<int>(N) - 1)];
    }

    // A visit to a page: the menu closed and opened again (so the cursor is
    // on the main page's first row), a main page row chosen (mostly the game
    // options and the settings, whose pages hold every feature and value),
    // maybe a page further down, then a few moves and acts there.
    std::vector<std::string> visit() {
        std::vector<std::string> lines;
        // The last release is over 100 ms old when the menu opens, or it would close it again.
        for (int n = 0; n < 4; ++n) add(lines, {"key tap VK_NUMPAD0", "frames 1"});
        add(lines, {"frames 8"});
        add(lines, open());
        const int r = between(0, 9);
        const int mainRow = r < 4 ? 1 : r < 8 ? 5 : between(2, 6);
        choose(lines, mainRow);
        if (mainRow == 5 && between(0, 1) == 0) {
            choose(lines, between(1, 2));                  // "Menu Farben" or "Menu Schriftarten"
            if (between(0, 1) == 0) choose(lines, between(1, 6));  // a colour slot or a font slot
        }
        const int acts = between(1, 8);
        for (int n = 0; n < acts; ++n) act(lines);
        return lines;
    }

    void choose(std::vector<std::string>& lines, int row) {
        for (int n = 1; n < row; ++n) add(lines, {"key tap VK_NUMPAD2", "frames 1"});
        add(lines, {"key tap VK_NUMPAD5", "frames 2"});
    }

    void act(std::vector<std::string>& lines) {
        const int downs = between(0, 16);
        for (int n = 0; n < downs; ++n) add(lines, {"key tap " + std::string(between(0, 5) == 0 ? "VK_NUMPAD8" : "VK_NUMPAD2"), "frames 1"});
        const int r = between(0, 9);
        if (r < 4) {
            add(lines, {"key tap VK_NUMPAD5", "frames " + std::to_string(between(1, 30))});
        } else if (r < 7) {  // a value held, or Enter held
            const std::string key = between(0, 5) == 0 ? "VK_RETURN" : pick(HeldKeys);
            add(lines, {"key down " + key, "frames " + std::to_string(between(2, 150)), "key up " + key, "frames 1"});
        } else if (r < 9) {  // a typed entry, where the row opens one: text, maybe Backspace, then Enter or Escape
            add(lines, {"key tap VK_NUMPAD5", "frames 320", "type " + typedText()});
            if (between(0, 2) == 0) add(lines, {"key tap VK_BACK", "frames 1", "type " + typedText()});
            add(lines, {"key tap " + std::string(between(0, 3) == 0 ? "VK_ESCAPE" : "VK_RETURN"), "frames 2"});
        } else {
            add(lines, {"pad down " + pick(PadControls), "frames 1", "pad up " + pick(PadControls), "frames 1"});
        }
    }

    static void add(std::vector<std::string>& lines, const std::vector<std::string>& more) {
        lines.insert(lines.end(), more.begin(), more.end());
    }

    std::vector<std::string> open() {
        if (between(0, 1) == 0)
            return {"key down VK_NUMPAD4", "key down VK_NUMPAD6", "frames 2", "key up VK_NUMPAD4", "key up VK_NUMPAD6",
                    "frames 2"};
        return {"pad down 206", "pad down 205", "frames 2", "pad up 206", "pad up 205", "frames 2"};
    }

    std::string typedText() {
        static constexpr char Characters[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        std::string text;
        const int length = between(1, 12);
        for (int n = 0; n < length; ++n) text += Characters[between(0, static_cast<int>(sizeof Characters) - 2)];
        return text;
    }

    std::string clockNearWrap() {
        const long long before = between(50, 20000);
        return std::string(between(0, 1) == 0 ? "set tick " : "set timer ") + std::to_string(4294967296ll - before);
    }
};

// The game is free to remove objects the plug-in released (the ramp's
// containers) whenever it likes; the soak has it do so at once, at the end
// of each frame, so a plug-in that still used one would be found out.
void collectReleased(sim::Host& host) {
    sim::Entities& es = host.world.entities;
    std::vector<int> released;
    for (const auto& [handle, e] : es.all)
        if (e.noLongerNeeded && e.kind == sim::EntityKind::Object) released.push_back(handle);
    for (const int handle : released) es.remove(handle);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: soak [--seed N] [--frames N] [--scenario-frames N]\n");
        return 2;
    }
    long long frames = 0;
    int scenarios = 0, findings = 0;
    while (frames < options.frames) {
        const unsigned seed = options.seed * 1'000'003u + static_cast<unsigned>(scenarios);
        ++scenarios;
        sim::Host host;
        host.keepCalls = false;
        soak::Checks checks;
        host.answerHook = [&checks](const sim::Call& c) { checks.onCall(c); };
        host.afterFrame = [&checks](sim::Host& h) {
            collectReleased(h);
            checks.afterFrame(h);
        };
        if (!host.load(sim::Host::defaultPluginPath())) {
            std::fprintf(stderr, "soak: %s\n", host.failure().c_str());
            return 2;
        }
        PlayStream player(seed);
        std::deque<std::string> recent;  // the last events, for a report
        const std::uint32_t start = host.frame();
        while (host.frame() - start < static_cast<std::uint32_t>(options.scenarioFrames) && checks.found.empty()) {
            for (const std::string& line : player.next()) {
                const std::string error = sim::runScenarioLine(host, line);
                if (!error.empty() && checks.found.empty()) checks.found = "the event '" + line + "' failed: " + error;
                recent.push_back(line);
                if (recent.size() > 12) recent.pop_front();
                checks.afterEvent(host);
                if (!checks.found.empty()) break;
            }
        }
        frames += host.frame() - start;
        if (!checks.found.empty()) {
            ++findings;
            std::fprintf(stderr, "soak: seed %u, scenario %d, frame %u: %s\n  last events:\n", seed, scenarios,
                         host.frame(), checks.found.c_str());
            for (const std::string& line : recent) std::fprintf(stderr, "    %s\n", line.c_str());
        }
    }
    std::printf("soak: %lld frames, %d scenarios, %d findings\n", frames, scenarios, findings);
    return findings == 0 ? 0 : 1;
}
