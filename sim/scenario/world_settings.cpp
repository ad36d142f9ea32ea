// The scenario settings and events of the world's domains: each sets up the
// state of sim/world that the native handlers (sim/natives) answer from.
#include <string>
#include <vector>

#include "core/host.h"
#include "core/registry.h"
#include "scenario/modules.h"
#include "scenario/parse.h"
#include "scenario/screen_text.h"
#include "world/summary.h"

namespace sim {

namespace {
// A count of frames from 0 to 100000 into `frames`; the error, or empty.
std::string setFrameCount(const std::string& value, int& frames) {
    long long n;
    // The range is checked on the wide number before it is narrowed to int, and `frames` keeps its
    // old value when the text is refused.
    if (!parseInt(value, n) || n < 0 || n > 100000) return "expected 0 to 100000";
    frames = static_cast<int>(n);
    return {};
}
}  // namespace

// The handlers here answer with an error text, empty for success. Their literals are wrapped in
// std::string because all returns of a lambda without a declared return type must have the same
// type.
void registerCameraSettings(Registry& r) {
    r.setting("camera-refused", "on|off: CREATE_CAM answers 0, no camera is made (default off)",
              [](Host& h, const std::string& v) {
                  if (!parseBool(v, h.world.cameras.refuseCreate)) return std::string("expected on or off");
                  return std::string();
              });
}

void registerClockSettings(Registry& r) {
    r.setting("clock", "the game's clock of day as H:MM or H:MM:SS", [](Host& h, const std::string& v) {
        const std::size_t first = v.find(':');
        // Without a first colon there is no second to look for, and both stay npos.
        const std::size_t second = first == std::string::npos ? first : v.find(':', first + 1);
        const std::string hours = v.substr(0, first);
        // In "7:05:30" the colons are at 1 and 4, so two characters are taken from position 2. In
        // "7:05" the second is npos, which makes the length huge; substr stops at the end of the
        // text, and the seconds default to "0".
        const std::string minutes = first == std::string::npos ? "" : v.substr(first + 1, second - first - 1);
        const std::string seconds = second == std::string::npos ? "0" : v.substr(second + 1);
        long long hh, mm, ss;
        // A leading plus sign is refused by a test of its own. Reading the first character is
        // defined even for an empty std::string, where it gives the null character.
        if (!parseIntIn(hours, 0, 23, hh) || !parseIntIn(minutes, 0, 59, mm) || !parseIntIn(seconds, 0, 59, ss) ||
            hours[0] == '+' || minutes[0] == '+' || seconds[0] == '+')
            return std::string("expected H:MM or H:MM:SS");
        // Reached only when all three parts are valid, so a refused text leaves the clock as it
        // was.
        h.world.clock.set(static_cast<int>(hh), static_cast<int>(mm), static_cast<int>(ss));
        return std::string();
    });
}

void registerEffectsSettings(Registry& r) {
    r.setting("ptfx-load-frames", "frames from the first REQUEST_PTFX_ASSET until the asset is loaded (default 0)",
              [](Host& h, const std::string& v) { return setFrameCount(v, h.world.effects.assetLoadFrames); });
}

void registerInputSettings(Registry& r) {
    r.setting("pause-menu", "the game's pause menu is open (on/off)", [](Host& h, const std::string& v) {
        bool on;
        // Parsed into a local first, so the menu's state changes only for a valid text; `on` has
        // no value until parseBool has succeeded.
        if (!parseBool(v, on)) return std::string("expected on or off");
        h.world.input.pauseMenuActive = on;
        return std::string();
    });
    r.setting("game-reads-keys",
              "on|off: the game acts on the keys it reads itself (Escape and P the pause menu, 1 to 9 the weapon, "
              "W A S D walking, F a vehicle, the numpad steering an aircraft or submarine) unless the plug-in disabled "
              "the control that frame (default on)",
              [](Host& h, const std::string& v) {
                  if (!parseBool(v, h.world.input.gameReadsKeys)) return std::string("expected on or off");
                  return std::string();
              });
}

// These settings work together: control-after and created-controlled decide when the script has
// control of an entity, and control-enforced decides whether lacking it makes a difference to
// moves, turns, forces and freezes.
void registerNetworkSettings(Registry& r) {
    r.setting("control-after",
              "N|never: requests the game wants before it grants control of a world entity (default 1; 0: controlled at once)",
              [](Host& h, const std::string& v) {
                  // The word shares one field with the counts, stored as Network::Never, so it is
                  // matched before the text is parsed as a number.
                  if (v == "never") {
                      h.world.network.controlAfter = Network::Never;
                      return std::string();
                  }
                  long long n;
                  // The upper bound also keeps the conversion to int below exact.
                  if (!parseInt(v, n) || n < 0 || n > 1000000) return std::string("expected a count or never");
                  h.world.network.controlAfter = static_cast<int>(n);
                  return std::string();
              });
    r.setting("created-controlled", "on|off: entities the script creates start under its control (default on)",
              [](Host& h, const std::string& v) {
                  if (!parseBool(v, h.world.network.createdControlled)) return std::string("expected on or off");
                  return std::string();
              });
    r.setting("control-enforced",
              "on|off: moves, turns, forces and freezes of entities the script does not control take no effect "
              "(default off, as in single-player)",
              [](Host& h, const std::string& v) {
                  if (!parseBool(v, h.world.network.enforced)) return std::string("expected on or off");
                  return std::string();
              });
}

void registerRandomSettings(Registry& r) {
    r.setting("seed", "seed of the game's random numbers", [](Host& h, const std::string& v) {
        long long s;
        if (!parseInt(v, s)) return std::string("expected a number");
        // One number seeds both the world's random numbers and the host's key arrival, so a
        // scenario that sets it fixes both. Negative seeds are accepted and wrap around: -1
        // becomes the largest 64-bit value.
        h.world.random.seed(static_cast<std::uint64_t>(s));
        h.seedKeyArrival(static_cast<std::uint64_t>(s));
        return std::string();
    });
}

void registerStreamingSettings(Registry& r) {
    // This is the starting state for models in general; the `model` event below settles it for a
    // single model by name.
    r.setting("models-in-memory", "on|off: whether a model no event named starts in memory (default off)",
              [](Host& h, const std::string& v) {
                  if (!parseBool(v, h.world.streaming.modelsInMemory)) return std::string("expected on or off");
                  return std::string();
              });
    r.setting("model-load-frames", "frames from a model's first request until it is in memory (default 3)",
              [](Host& h, const std::string& v) { return setFrameCount(v, h.world.streaming.loadFrames); });
    r.setting("model-evict-frames",
              "frames from SET_MODEL_AS_NO_LONGER_NEEDED until the model leaves memory, unless requested again "
              "or used by a live entity (default 100)",
              [](Host& h, const std::string& v) { return setFrameCount(v, h.world.streaming.evictFrames); });
    r.command("model",
              "model in|out|unknown NAME: the model is in memory, known but out of memory, or unknown to the game; "
              "model passengers NAME N: vehicles of the model have N passenger seats",
              [](Host& h, const std::vector<std::string>& w) {
                  // The passengers form needs exactly four words, as in "model passengers adder
                  // 3"; the other forms need three.
                  const bool passengers = w.size() == 4 && w[1] == "passengers";
                  if (w.size() != 3 && !passengers)
                      return std::string("usage: model in|out|unknown NAME, or model passengers NAME N");
                  std::uint32_t model;
                  if (!parseModel(w[2], model)) return "model: not a model: '" + w[2] + "'";
                  if (passengers) {
                      long long n;
                      // A later event for the same model replaces the earlier number. This form
                      // returns before the model's streaming state is touched, so it says nothing
                      // about whether the model is in memory.
                      if (!parseInt(w[3], n) || n < 0 || n > 32) return std::string("model passengers: expected 0 to 32");
                      h.world.entities.passengersByModel[model] = static_cast<int>(n);
                      return std::string();
                  }
                  ModelState& m = h.world.streaming.state(model);
                  // Cleared for every form below, so that neither a load under way nor an earlier
                  // release carries over into the state the event sets.
                  m.loading = false;
                  m.released = false;
                  // Two flags hold the three states: "in" is known and in memory, "out" is known
                  // only, and "unknown" is neither. A model in memory but unknown is never set
                  // here.
                  if (w[1] == "in") {
                      m.known = true;
                      m.inMemory = true;
                  } else if (w[1] == "out") {
                      m.known = true;
                      m.inMemory = false;
                  } else if (w[1] == "unknown") {
                      m.known = false;
                      m.inMemory = false;
                  } else {
                      return std::string("usage: model in|out|unknown NAME, or model passengers NAME N");
                  }
                  return std::string();
              });
}

void registerWaypointSettings(Registry& r) {
    r.command("waypoint", "waypoint X Y Z: the player sets the map waypoint there; waypoint off: removes it",
              [](Host& h, const std::vector<std::string>& w) {
                  Waypoint& wp = h.world.waypoint;
                  if (w.size() == 2 && w[1] == "off") {
                      // The position is left as it was, so code that reads it must check `active`
                      // first. A blip of 0 stands for no blip.
                      wp.active = false;
                      wp.blip = 0;
                      return std::string();
                  }
                  // The coordinates go into a local, so a line with one bad number leaves an
                  // existing waypoint untouched.
                  Vec3f p;
                  if (w.size() != 4 || !parseFloat(w[1], p.x) || !parseFloat(w[2], p.y) || !parseFloat(w[3], p.z))
                      return std::string("usage: waypoint X Y Z, or waypoint off");
                  wp.active = true;
                  wp.position = p;
                  // Each placing takes a fresh handle, even when an active waypoint is only moved,
                  // and removing the waypoint does not reset the counter. If the first gets 5, the
                  // next gets 6, so an old handle does not come to mean the new waypoint.
                  wp.blip = wp.nextBlip++;
                  return std::string();
              });
    r.setting("ground-height", "Z|none: height of the flat ground everywhere (default 0), or no ground",
              [](Host& h, const std::string& v) {
                  Ground& g = h.world.ground;
                  if (v == "none") {
                      // Only the flag changes; the old height stays stored. A later number
                      // therefore has to set both the flag and the height, as below.
                      g.hasGround = false;
                      return std::string();
                  }
                  float z;
                  if (!parseFloat(v, z)) return std::string("expected a height or none");
                  g.hasGround = true;
                  g.groundHeight = z;
                  return std::string();
              });
    r.setting("ground-distance",
              "D: GET_GROUND_Z_FOR_3D_COORD finds ground only within D units of the player over the ground, the "
              "game's render distance (default 400)",
              [](Host& h, const std::string& v) {
                  float d;
                  // Written as a negated comparison so that NaN is refused too: every ordering
                  // comparison with NaN is false, and a plain `d < 0` would let it through. The
                  // upper bound also keeps out infinity.
                  if (!parseFloat(v, d) || !(d >= 0.0f) || d > 100000.0f) return std::string("expected 0 to 100000");
                  h.world.ground.renderDistance = d;
                  return std::string();
              });
    r.command("ground", "ground X Y RADIUS HEIGHT: the ground within RADIUS of (X, Y) lies at HEIGHT",
              [](Host& h, const std::vector<std::string>& w) {
                  GroundPatch p{};
                  // The checks run from left to right, so the radius is compared only after it has
                  // been parsed. A radius of 0 is accepted, a negative one is not.
                  if (w.size() != 5 || !parseFloat(w[1], p.x) || !parseFloat(w[2], p.y) || !parseFloat(w[3], p.radius) ||
                      !parseFloat(w[4], p.height) || p.radius < 0)
                      return std::string("usage: ground X Y RADIUS HEIGHT");
                  // Patches add up over a scenario: no event here removes one, and ground-height
                  // leaves them in place.
                  h.world.ground.patches.push_back(p);
                  return std::string();
              });
}

void registerStringSettings(Registry& r) {
    r.setting("string-to-int",
              "true-on-success|zero-on-success: STRING_TO_INT answers as documented (true with strtol's number; "
              "false and -999 for a null, empty or too-long text; default), or 0 on success and non-zero, the "
              "out-value kept, on failure",
              [](Host& h, const std::string& v) {
                  // The whole word must match exactly, and any other text keeps the current mode.
                  if (v == "true-on-success") h.world.strings.stringToInt = Strings::StringToInt::TrueOnSuccess;
                  else if (v == "zero-on-success") h.world.strings.stringToInt = Strings::StringToInt::ZeroOnSuccess;
                  else return std::string("expected true-on-success or zero-on-success");
                  return std::string();
              });
}

void registerScreenSettings(Registry& r) {
    r.setting("screen", "the screen resolution as WxH (default 1920x1080)", [](Host& h, const std::string& v) {
        long long w = 0, hgt = 0;
        // Both sides are checked before either is stored, so "1280x0" changes nothing. The bounds
        // rule out a zero dimension and keep the conversion to int exact.
        if (!parseSize(v, w, hgt) || w < 1 || hgt < 1 || w > 16384 || hgt > 16384)
            return std::string("expected WxH, for example 1280x720");
        h.world.screen.width = static_cast<int>(w);
        h.world.screen.height = static_cast<int>(hgt);
        return std::string();
    });
    r.setting("texture-load-frames", "frames a texture dictionary takes to load after its first request (default 2)",
              [](Host& h, const std::string& v) { return setFrameCount(v, h.world.screen.textureLoadFrames); });
}

void registerScreenCommands(Registry& r) {
    r.command("show", "show: print what is on screen after the last frame, and a summary of the world (to the report)",
              [](Host& h, const std::vector<std::string>& w) {
                  if (w.size() != 1) return std::string("usage: show");
                  // Without a report stream the event prints nothing and still succeeds, so a
                  // scenario containing it also runs where no output is wanted. The flush hands
                  // the text on before the next event runs.
                  if (h.report != nullptr)
                      *h.report << describeScreen(h) << describeWorld(summarize(h.world)) << std::flush;
                  return std::string();
              });
}

}  // namespace sim
