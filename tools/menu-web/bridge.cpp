// The page's side of the WebAssembly module: the simulated game with the
// plug-in linked in, driven from JavaScript (web/vexlor.js) one animation
// frame at a time. The page hands in key messages (already Windows'
// virtual-key and scan codes), pad controls held and let go, and world
// actions; each frame it takes back the frame's draw list, the subtitle and
// the feed as JSON, and paints them itself.
//
// Keys go as the preview sends them: a press and its release that come
// within one frame are delivered one frame apart, so the plug-in sees the
// key down; a held key repeats as on Windows (the page ignores the
// browser's own repeat). Everything here runs on the page's side of the
// fiber, so it may format numbers with printf; the native handlers, which
// run on the script's fiber, do not (world/float_text.h).
//
// vexlorRunScenario runs a scenario file as menu-sim does, for the test
// that holds the module's traces to the native build's.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/host.h"
#include "core/trace.h"
#include "scenario/key_batches.h"
#include "scenario/menu_place.h"
#include "scenario/run.h"
#include "scenario/scenario.h"
#include "scenario/world_actions.h"

namespace {

// What Windows does while a key is held: the first repeat after half a
// second, then one every 33 ms; only the key pressed last repeats.
constexpr double RepeatDelayMs = 500;
constexpr double RepeatEveryMs = 33;
// The feed shows at most this many posts, newest lowest (as the pictures do).
constexpr std::size_t FeedVisiblePosts = 4;

struct HeldKey {
    std::uint32_t vk;
    std::uint8_t scanCode;
    bool extended;
};

struct Game {
    std::unique_ptr<sim::Host> host;
    std::string loadError;
    std::vector<HeldKey> held;
    sim::KeyBatches keyBatches;
    bool repeating = false;
    HeldKey repeatKey{};
    bool repeatAlt = false;
    double nextRepeat = 0;
    double lastNow = -1, carryMs = 0;
    std::uint64_t callsBefore = 0, nativesLastFrame = 0;
    sim::LastShot shot;  // the fire button's last shot, for the status line
    std::string note;
};

Game game;
// The plug-in is linked in once: its records keep what a first game left
// (nothing unloads it), so a module runs one game; a fresh one is a fresh
// module (a page reload).
bool pluginUsed = false;
constexpr const char* PluginUsedError =
    "this module has run a game already: the plug-in's state does not start afresh; load a fresh module";
// What the last call answered, for vexlorAnswer. A call that runs a frame
// swaps fibers, and Asyncify then finishes it after the call has returned
// to JavaScript, without its return value: so no call returns its answer,
// each leaves it here.
std::string answer;

void give(std::string text) { answer = std::move(text); }

void jsonString(std::string& out, const std::string& text) {
    out += '"';
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += ch;
        }
    }
    out += '"';
}

void jsonNumber(std::string& out, float v) {
    out += std::isfinite(v) ? sim::formatFloat(v) : std::string("0");
}

void jsonColour(std::string& out, const sim::Rgba& c) {
    out += std::to_string(c.r) + ',' + std::to_string(c.g) + ',' + std::to_string(c.b) + ',' + std::to_string(c.a);
}

void sendKey(const HeldKey& key, bool down, bool wasDown, bool alt) {
    game.keyBatches.add(sim::KeyMessage::typed(key.vk, key.scanCode, key.extended, down, wasDown, alt));
}

bool sameKey(const HeldKey& a, const HeldKey& b) {
    return a.vk == b.vk && a.scanCode == b.scanCode && a.extended == b.extended;
}

void repeatHeldKey(double now) {
    if (!game.repeating || now < game.nextRepeat) return;
    for (int n = 0; n < 4 && now >= game.nextRepeat; ++n) {
        sendKey(game.repeatKey, true, true, game.repeatAlt);
        game.nextRepeat += RepeatEveryMs;
    }
    if (now >= game.nextRepeat) game.nextRepeat = now + RepeatEveryMs;
}

// The frame's draw list, the messages on screen and where the menu stands.
std::string frameJson() {
    const sim::Host& h = *game.host;
    const sim::Screen& screen = h.world.screen;
    const sim::DrawList& list = screen.frame;
    // The game time of the frame that ran: the host has moved on by a frame.
    const std::uint64_t now = h.frame() == 0 ? h.gameTime() : h.gameTime() - std::min<std::uint64_t>(h.frameMs, h.gameTime());
    std::string out = "{\"frame\":" + std::to_string(h.frame()) + ",\"width\":" + std::to_string(screen.width) +
                      ",\"height\":" + std::to_string(screen.height) + ",\"items\":[";
    bool first = true;
    for (const sim::DrawItem& item : list.order) {
        if (!first) out += ',';
        first = false;
        if (item.kind == sim::DrawItem::Rect && item.index < list.rects.size()) {
            const sim::DrawnRect& r = list.rects[item.index];
            out += "[0,";
            for (const float v : {r.x, r.y, r.width, r.height}) {
                jsonNumber(out, v);
                out += ',';
            }
            jsonColour(out, r.colour);
            out += ']';
        } else if (item.kind == sim::DrawItem::Text && item.index < list.texts.size()) {
            const sim::DrawnText& t = list.texts[item.index];
            const sim::TextStyle& s = t.style;
            out += "[1,";
            jsonString(out, t.text);
            for (const float v : {t.x, t.y, s.scaleY, s.wrapStart, s.wrapEnd}) {
                out += ',';
                jsonNumber(out, v);
            }
            out += ',' + std::to_string(s.font) + ',';
            jsonColour(out, s.colour);
            out += std::string(",") + (s.centre ? "1" : "0") + ',' + (s.outline ? "1" : "0") + ',' +
                   (s.dropShadow ? "1" : "0") + ',' + std::to_string(s.dropShadowDistance) + ',';
            jsonColour(out, s.dropShadowColour);
            out += std::string(",") + (s.edge ? "1" : "0") + ',' + std::to_string(s.edgeSize) + ',';
            jsonColour(out, s.edgeColour);
            out += ']';
        } else if (item.kind == sim::DrawItem::Sprite && item.index < list.sprites.size()) {
            const sim::DrawnSprite& sp = list.sprites[item.index];
            out += "[2,";
            jsonString(out, sp.texture);
            for (const float v : {sp.x, sp.y, sp.width, sp.height, sp.heading}) {
                out += ',';
                jsonNumber(out, v);
            }
            out += ',';
            jsonColour(out, sp.colour);
            out += ']';
        } else {
            out += "null";
        }
    }
    out += "],\"subtitle\":";
    if (const sim::Subtitle* subtitle = screen.subtitleOnScreen(now))
        jsonString(out, subtitle->text);
    else
        out += "null";
    out += ",\"feed\":[";
    std::vector<const sim::Notification*> shown = screen.notificationsOnScreen(now);
    std::reverse(shown.begin(), shown.end());
    if (shown.size() > FeedVisiblePosts) shown.resize(FeedVisiblePosts);
    for (std::size_t n = 0; n < shown.size(); ++n) {
        if (n != 0) out += ',';
        jsonString(out, shown[n]->text);
    }
    const sim::Place place = sim::placeOf(list);
    out += std::string("],\"menu\":{\"open\":") + (place.menuOpen ? "true" : "false") + ",\"title\":";
    jsonString(out, place.title);
    out += ",\"counter\":";
    jsonString(out, place.counter);
    out += ",\"selected\":";
    jsonString(out, place.selected);
    out += "},\"problem\":";
    jsonString(out, game.loadError.empty() && h.failed() ? "the simulated game stopped: " + h.failure() : game.loadError);
    out += ",\"natives\":" + std::to_string(game.nativesLastFrame) + '}';
    return out;
}

}  // namespace

extern "C" {

// A fresh game on a screen of width x height, the plug-in loaded as the
// game loads it at start. Answers the load's error, empty on success.
EMSCRIPTEN_KEEPALIVE void vexlorStart(int width, int height) {
    if (pluginUsed) return give(PluginUsedError);
    pluginUsed = true;
    game = Game{};
    game.host = std::make_unique<sim::Host>();
    game.host->keepCalls = false;
    game.host->world.screen.width = std::clamp(width, 16, 8192);
    game.host->world.screen.height = std::clamp(height, 16, 8192);
    // A scenario's `screenshot` takes no picture here: the page shows every frame.
    game.host->screenshot = [](sim::Host&, const std::string&) { return std::string(); };
    // The natives of each frame, for the status line: also of the frames a scenario runs.
    game.host->afterFrame = [](sim::Host& h) {
        const std::uint64_t total = h.callCountTotal();
        game.nativesLastFrame = total - game.callsBefore;
        game.callsBefore = total;
    };
    if (!game.host->load("VexlorV1")) game.loadError = "the plug-in did not load: " + game.host->failure();
    give(game.loadError);
}

// The window changed its size: the game's screen follows it.
EMSCRIPTEN_KEEPALIVE void vexlorResize(int width, int height) {
    if (!game.host) return;
    game.host->world.screen.width = std::clamp(width, 16, 8192);
    game.host->world.screen.height = std::clamp(height, 16, 8192);
}

// A key of the keyboard went down or up at `now` (ms of the page's clock).
EMSCRIPTEN_KEEPALIVE void vexlorKey(int vk, int scanCode, int extended, int down, int alt, double now) {
    const HeldKey key{static_cast<std::uint32_t>(vk), static_cast<std::uint8_t>(scanCode), extended != 0};
    const auto found = std::find_if(game.held.begin(), game.held.end(), [&](const HeldKey& k) { return sameKey(k, key); });
    const bool wasDown = found != game.held.end();
    if (down != 0) {
        if (wasDown) return;
        sendKey(key, true, false, alt != 0);
        game.held.push_back(key);
        game.repeating = true;
        game.repeatKey = key;
        game.repeatAlt = alt != 0;
        game.nextRepeat = now + RepeatDelayMs;
    } else {
        if (!wasDown) return;
        sendKey(key, false, true, alt != 0);
        game.held.erase(found);
        if (game.repeating && sameKey(game.repeatKey, key)) game.repeating = false;
    }
}

// The page lost the keyboard (another window, a hidden tab): every held key is let go.
EMSCRIPTEN_KEEPALIVE void vexlorReleaseKeys() {
    for (const HeldKey& key : game.held) sendKey(key, false, true, false);
    game.held.clear();
    game.repeating = false;
}

// A pad control of the menu's (205, 206, 223, 225, 232, 233, 189, 190) held or let go.
EMSCRIPTEN_KEEPALIVE void vexlorPad(int control, int down) {
    if (!game.host) return;
    if (down != 0)
        game.host->world.input.padDown(control);
    else
        game.host->world.input.padUp(control);
}

// One of the world actions (sim::WorldAction's order); answers its note.
EMSCRIPTEN_KEEPALIVE void vexlorAction(int action) {
    if (!game.host || action < 0 || action > static_cast<int>(sim::WorldAction::Switch)) return give("");
    give(sim::runWorldAction(*game.host, static_cast<sim::WorldAction>(action), game.shot));
}

// The two lines of world state, joined with ~n~.
EMSCRIPTEN_KEEPALIVE void vexlorStatus() {
    if (!game.host) return give("");
    give(sim::worldStateLines(*game.host, game.nativesLastFrame, game.shot));
}

// One game frame at `now`: as long as the real time since the last
// (`fixedMs` above 0: that long, whatever the clock says, for tests),
// the keys of its batch first. Answers the frame as JSON.
EMSCRIPTEN_KEEPALIVE void vexlorFrame(double now, int fixedMs) {
    if (!game.host) return give("{}");
    sim::Host& h = *game.host;
    if (game.lastNow < 0) {
        game.lastNow = now;
        game.carryMs = 1000.0 / 60.0;  // the first frame is a frame's time long
    }
    game.carryMs += now - game.lastNow;
    game.lastNow = now;
    std::uint32_t frameMs;
    if (fixedMs > 0) {
        frameMs = static_cast<std::uint32_t>(fixedMs);
        game.carryMs = 0;
    } else {
        frameMs = static_cast<std::uint32_t>(std::clamp(std::floor(game.carryMs), 1.0, 250.0));
        game.carryMs = std::max(0.0, game.carryMs - frameMs);
    }
    repeatHeldKey(now);
    for (const sim::KeyMessage& m : game.keyBatches.takeNext()) h.queueKey(m);
    if (h.loaded() && !h.failed()) {
        h.frameMs = frameMs;
        h.runFrame();
    }
    give(frameJson());
}

// Plays the scenario `text` into the game at full speed, line by line, as
// menu-sim does (its frames run at once); then the keyboard takes over.
// Answers the first failed line as "LINE: WHY", empty when all ran.
EMSCRIPTEN_KEEPALIVE void vexlorPlay(const char* text) {
    if (!game.host) return give("no game");
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        const std::string error = sim::runScenarioLine(*game.host, line);
        if (!error.empty()) return give(std::to_string(number) + ": " + error);
    }
    give("");
}

// The frame that ran last as JSON, without running another (after vexlorPlay).
EMSCRIPTEN_KEEPALIVE void vexlorShown() {
    if (!game.host) return give("{}");
    give(frameJson());
}

// Runs the scenario `text` as menu-sim runs a file at `path` (with --trace
// `tracePath` when not empty), in a host of its own, and answers what
// menu-sim prints, each failure after it as "menu-sim: WHY". A
// `screenshot` line takes no picture here.
EMSCRIPTEN_KEEPALIVE void vexlorRunScenario(const char* path, const char* text, const char* tracePath) {
    if (pluginUsed) return give(std::string("menu-sim: ") + PluginUsedError + "\n");
    pluginUsed = true;
    std::error_code ignored;
    const std::filesystem::path file(path);
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream(file, std::ios::binary) << text;
    sim::RunOptions options;
    options.scenario = path;
    options.pluginPath = "VexlorV1";
    options.tracePath = tracePath;
    std::ostringstream out;
    std::vector<std::string> failures;
    {
        sim::Host host;
        host.report = &out;
        host.screenshot = [](sim::Host&, const std::string&) { return std::string(); };
        failures = sim::runScenarioFromOptions(host, options, out);
    }
    std::string printed = out.str();
    for (const std::string& failure : failures) printed += "menu-sim: " + failure + "\n";
    give(printed);
}

// A file of the module's memory file system (a trace vexlorRunScenario wrote).
EMSCRIPTEN_KEEPALIVE void vexlorReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    give(text.str());
}

// The answer of the last call (see `answer`).
EMSCRIPTEN_KEEPALIVE const char* vexlorAnswer() { return answer.c_str(); }

}  // extern "C"
