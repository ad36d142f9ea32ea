// The built-in scenario events: frames and time, keys, the pad, loading.
#include <string>

#include "core/host.h"
#include "core/registry.h"
#include "scenario/modules.h"
#include "scenario/parse.h"
#include "scenario/scenario.h"

namespace sim {

namespace {
// Returns an empty string when the line has exactly `n` words, the command's own name among them:
// `frames 10` passes with n = 2. The commands hand any other text straight back as their error.
std::string needCount(const std::vector<std::string>& w, std::size_t n, const char* usage) {
    return w.size() == n ? std::string() : std::string("usage: ") + usage;
}

// Both clocks are 32 bits wide, so the range check comes before the cast and nothing is cut off.
// On a bad value the clock keeps what it had.
std::string setClock(std::uint32_t& clock, const std::string& v) {
    long long n;
    if (!parseIntIn(v, 0, 0xFFFFFFFFll, n)) return "expected a number from 0 to 4294967295";
    clock = static_cast<std::uint32_t>(n);
    return {};
}
}  // namespace

void registerHostCommands(Registry& r) {
    r.command("frames", "frames N: run N frames", [](Host& h, const std::vector<std::string>& w) {
        if (auto e = needCount(w, 2, "frames N"); !e.empty()) return e;
        long long n;
        // The check is made on the wide number: up to the 2147483647 the message names, a count
        // still fits the int it is cast to below.
        if (!parseIntIn(w[1], 0, MostFramesOfALine, n))
            return std::string("frames: expected a count from 0 to 2147483647");
        h.runFrames(static_cast<int>(n));
        return std::string();
    });
    r.command("wait", "wait MS: run frames until MS of game time have passed",
              [](Host& h, const std::vector<std::string>& w) {
                  if (auto e = needCount(w, 2, "wait MS"); !e.empty()) return e;
                  long long n;
                  // The limit in the message is the largest 32-bit unsigned value, so the cast
                  // keeps the whole number. `wait` counts game time, so how many frames it takes
                  // depends on `frame-ms`.
                  if (!parseIntIn(w[1], 0, MostWaitOfALine, n))
                      return std::string("wait: expected milliseconds from 0 to 4294967295");
                  h.runFor(static_cast<std::uint32_t>(n));
                  return std::string();
              });
    r.command("key", "key down|up|tap NAME: a keyboard message before the next frame (tap: down, a frame, up)",
              [](Host& h, const std::vector<std::string>& w) {
                  if (auto e = needCount(w, 3, "key down|up|tap NAME"); !e.empty()) return e;
                  std::uint32_t code;
                  // The key is looked up before the action word, so a line wrong in both reports
                  // the key. Nothing has been sent to the game by then.
                  if (!keyCodeFromName(w[2], code)) {
                      const std::string meant = keyNameSuggestion(w[2]);
                      return "key: unknown key '" + w[2] + "'" + (meant.empty() ? "" : "; did you mean " + meant + "?");
                  }
                  if (w[1] == "down") {
                      h.keyDown(code);
                  } else if (w[1] == "up") {
                      h.keyUp(code);
                  } else if (w[1] == "tap") {
                      // The frame between the two messages makes the game see the key down before
                      // it comes up. The release then waits for the next frame, which this command
                      // does not run: a line such as `frames 1` has to follow for it to arrive.
                      h.keyDown(code);
                      h.runFrame();
                      h.keyUp(code);
                  } else {
                      return std::string("usage: key down|up|tap NAME");
                  }
                  return std::string();
              });
    r.command("pad", "pad down|up N: hold or release pad control N of input group 2",
              [](Host& h, const std::vector<std::string>& w) {
                  if (auto e = needCount(w, 3, "pad down|up N"); !e.empty()) return e;
                  long long n;
                  if (!parseInt(w[2], n)) return std::string("pad: expected a control number");
                  // Checked before the cast to int, because a number too wide for int could
                  // otherwise turn into a valid control: 4294967296 would become 0.
                  if (n < 0 || n > HighestPadControl)
                      return "pad: control " + w[2] + " is outside the game's controls 0 to " +
                             std::to_string(HighestPadControl);
                  // Neither branch runs a frame, so a control is held for as many frames as other
                  // lines run between its `down` and its `up`.
                  if (w[1] == "down") {
                      h.world.input.padDown(static_cast<int>(n));
                  } else if (w[1] == "up") {
                      h.world.input.padUp(static_cast<int>(n));
                  } else {
                      return std::string("usage: pad down|up N");
                  }
                  return std::string();
              });
    r.command("unload", "unload: unload the plug-in (DllMain detach)", [](Host& h, const std::vector<std::string>&) {
        h.unload();
        return std::string();
    });
    r.command("load", "load [PATH]: load the plug-in (DllMain attach); default: the one loaded last",
              [](Host& h, const std::vector<std::string>& w) {
                  // A path on the line comes first, then the host's `pluginPath`, and the default
                  // path only while that is empty.
                  const std::string path = w.size() > 1 ? w[1]
                                           : h.pluginPath.empty() ? Host::defaultPluginPath()
                                                                  : h.pluginPath;
                  h.load(path);
                  // The outcome of the load is read back from the host, whose failure text becomes
                  // this line's error.
                  return h.failed() ? h.failure() : std::string();
              });

    r.setting("frame-ms", "game time per frame in ms (default 16)", [](Host& h, const std::string& v) {
        long long n;
        // A failed parse ends the test before `n` is read. Zero is refused because frames of 0 ms
        // would never add up to the time a `wait` asks for.
        if (!parseInt(v, n) || n < 1 || n > 1000) return std::string("expected 1 to 1000");
        h.frameMs = static_cast<std::uint32_t>(n);
        return std::string();
    });
    // Sets the clock outright, backwards too, and leaves the game timer alone; `timer` below is
    // its counterpart.
    r.setting("tick", "the Windows tick count now (GetTickCount)",
              [](Host& h, const std::string& v) { return setClock(h.tickCount, v); });
    r.setting("timer", "the game timer now (GET_GAME_TIMER)",
              [](Host& h, const std::string& v) { return setClock(h.gameTimer, v); });
    r.setting("timer-scale",
              "S|follow: the game timer runs S times the frames' time (0: it stands still, as while paused; "
              "default 1), or follows the time scale set by SET_TIME_SCALE, at most 1 as the game runs it; the tick "
              "count and waits do not",
              [](Host& h, const std::string& v) {
                  // Leaves `timerScale` as it was, while a number given later switches following
                  // off again, so the last line of the two kinds wins.
                  if (v == "follow") {
                      h.timerFollowsTimeScale = true;
                      return std::string();
                  }
                  float scale;
                  // Written as `!(scale >= 0.0f)` and not `scale < 0.0f` so that NaN is refused
                  // too: every ordered comparison with NaN is false.
                  if (!parseFloat(v, scale) || !(scale >= 0.0f) || scale > 100.0f)
                      return std::string("expected a scale from 0 to 100, or follow");
                  h.timerFollowsTimeScale = false;
                  h.timerScale = scale;
                  return std::string();
              });
    r.setting("key-arrival",
              "start|spread: key messages arrive at the start of the frame they are meant for (default), or each "
              "at a seeded random moment within the frame before it, with that moment's tick count",
              [](Host& h, const std::string& v) {
                  if (v == "start") h.keyArrival = Host::KeyArrival::FrameStart;
                  else if (v == "spread") h.keyArrival = Host::KeyArrival::Spread;
                  else return std::string("expected start or spread");
                  return std::string();
              });
    // The native returns a signed int, so a timer above 2147483647 comes out negative: 4294967295
    // is returned as -1.
    r.native<NativeId::GET_GAME_TIMER>([](const Call& c) -> int { return static_cast<int>(c.host.gameTimer); });
}

}  // namespace sim
