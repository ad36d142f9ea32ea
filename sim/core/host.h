// The simulated script host: it loads the plug-in as the game's loader
// would, keeps what the plug-in registered, runs the script on a fiber one
// frame at a time, passes keyboard messages to the registered handler,
// answers every native from the world model and records every call.
//
// One Host is current at a time (the plug-in reaches it through the host
// functions of host/host_interface.h, which are plain C symbols). Tests
// make one per case; the world it holds outlives loads and unloads of the
// plug-in, like the game.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "core/call.h"
#include "core/fiber.h"
#include "core/trace.h"
#include "host/host_interface.h"
#include "world/world.h"

// A symbol the simulator's library keeps to itself (ELF only; the Windows
// runner is one program).
#if defined(__ELF__)
#define SIM_LIBRARY_LOCAL __attribute__((visibility("hidden")))
#else
#define SIM_LIBRARY_LOCAL
#endif

namespace sim {

struct KeyMessage {
    std::uint32_t key = 0;
    std::uint16_t repeats = 1;
    std::uint8_t scanCode = 0;
    int isExtended = 0;
    int isWithAlt = 0;
    int wasDownBefore = 0;
    int isUpNow = 0;

    // A press and a release as a scenario's `key down` and `key up` send them.
    static KeyMessage press(std::uint32_t key);
    static KeyMessage release(std::uint32_t key);
    // A key as a person's keyboard sends it (the preview's and the page's):
    // its scan code and extended flag, pressed or let go, held before, with Alt.
    static KeyMessage typed(std::uint32_t key, std::uint8_t scanCode, bool extended, bool down, bool wasDown,
                            bool alt);
};

using KeyboardHandlerFn = ::KeyboardHandler;
using ScriptMainFn = ::ScriptMain;

class Host {
public:
    Host();
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // The host the plug-in's calls reach: the one made last that still exists.
    static Host& current();

    // --- The plug-in -------------------------------------------------------
    // Loads the library and calls its DllMain with DLL_PROCESS_ATTACH.
    bool load(const std::string& path);
    // DllMain with DLL_PROCESS_DETACH, drops the script's fiber, unloads.
    void unload();
    bool loaded() const { return module_ != nullptr; }
    // VEXLOR_PLUGIN when set; else the installed plug-in beside an installed
    // tool (PREFIX/lib/VexlorV1/VexlorV1.so), else the one built next to the simulator.
    static std::string defaultPluginPath();

    // --- Frames and time ---------------------------------------------------
    // One game frame: deliver queued keyboard messages, start the frame's
    // world state, resume the script if its wait is over, then advance time.
    void runFrame();
    void runFrames(int count);
    // Runs frames until `ms` of game time have passed.
    void runFor(std::uint32_t ms);
    std::uint32_t frame() const { return frame_; }  // the frame running or last run, from 1
    std::uint32_t frameMs = 16;                     // game time per frame
    // The tick count of a machine that has been up for a few hours, as the
    // game's players' machines are.
    static constexpr std::uint32_t StartTickCount = 10'000'000;
    std::uint32_t tickCount = StartTickCount;       // what GetTickCount answers
    std::uint32_t gameTimer = 0;                    // what GET_GAME_TIMER answers
    std::uint64_t gameTime() const { return gameTime_; }  // monotonic ms since the host started
    // How fast the game timer runs against the frames' time: `timerScale`
    // times it (0: it stands still, as while the game is paused), or the
    // time scale the plug-in set with SET_TIME_SCALE (at most 1, as the game
    // runs it) when timerFollowsTimeScale is set. The tick count and the script's waits stay on the frames' time.
    double timerScale = 1.0;
    bool timerFollowsTimeScale = false;

    // --- Keyboard ------------------------------------------------------------
    // Queued messages reach the handler (and the game's own reading of the
    // keyboard) before the next frame. With KeyArrival::FrameStart they
    // arrive at the next frame's tick count; with Spread each arrives at a
    // seeded random moment within the frame before it, in order, with the
    // tick count of that moment, as the host's window thread delivers them
    // while the game runs a frame.
    enum class KeyArrival { FrameStart, Spread };
    KeyArrival keyArrival = KeyArrival::FrameStart;
    void seedKeyArrival(std::uint64_t seed) { keyArrivalRandom_.seed(seed ^ 0x6B65792D61727276ull); }
    void queueKey(const KeyMessage& message) { keyQueue_.push_back(message); }
    void keyDown(std::uint32_t key);
    void keyUp(std::uint32_t key);

    // --- What the plug-in registered -----------------------------------------
    bool scriptRegistered() const { return script_.main != nullptr; }
    bool keyboardHandlerRegistered() const { return keyboardHandler_ != nullptr; }
    void* registeredModule() const { return script_.module; }
    // Counts of each host function called, for tests of registration.
    struct HostCalls {
        int scriptRegister = 0, scriptUnregister = 0, keyboardRegister = 0, keyboardUnregister = 0;
    } hostCalls;

    // --- World, trace, failure ----------------------------------------------
    World world;
    std::vector<CallRecord> calls;   // every call, while keepCalls is set
    bool keepCalls = true;
    // Calls of each native since the host started, kept or not (a summary of
    // a run of millions of frames needs no record of each call).
    std::uint64_t callCount(NativeId id) const { return callCounts_[static_cast<std::size_t>(id)]; }
    std::uint64_t callCountTotal() const;
    // JSON lines, if set: a frame's lines are written together at its end.
    std::ostream* traceOut = nullptr;
    std::ostream* report = nullptr;    // where scenario commands print for people (menu-sim: stdout)
    std::string pluginPath;            // the library load() loaded last
    // Writes a picture of the screen after the last frame to a PNG file and
    // returns an error, empty on success. A renderer sets it (menu-sim,
    // tests); without one the `screenshot` event fails and says why.
    std::function<std::string(Host&, const std::string& path)> screenshot;
    // Called at the end of every frame, after the host moved its time on (a
    // recording takes its pictures here; the preview window does not need it).
    std::function<void(Host&)> afterFrame;
    // Called after every native's handler, before the call is recorded: a
    // hostile game (the fuzz targets) may change the answer there, results
    // and out-parameters alike.
    std::function<void(const Call&)> answerHook;

    // Ends the scenario: the script is not resumed again and the run reports it.
    void fail(const std::string& why);
    bool failed() const { return !failure_.empty(); }
    const std::string& failure() const { return failure_; }

    // Calls of one native made in frame `frame` (0: in any frame), in order.
    std::vector<const CallRecord*> callsOf(NativeId id, std::uint32_t frame = 0) const;
    std::vector<const CallRecord*> callsInFrame(std::uint32_t frame) const;

    // --- The host functions (host/host_interface.h) -------------------------
#define SIM_HOST_METHOD(Name, method, Result, Params, Args, decorated) Result method Params;
    VEXLOR_HOST_FUNCTIONS(SIM_HOST_METHOD)
#undef SIM_HOST_METHOD

private:
    struct Script {
        void* module = nullptr;
        ScriptMainFn main = nullptr;
        std::unique_ptr<Fiber> fiber;
        std::uint64_t wakeAt = 0;  // game time from which it may run again
        bool started = false;
    };

    [[noreturn]] static void noHost();
    static void runScript(void* host);
    void record(NativeId id, const std::uint64_t* words);
    void flushTrace();
    [[gnu::cold]] void refuseInit(std::uint64_t hash);
    [[gnu::cold]] void refusePush();
    [[gnu::cold]] void refuseCall();
    void advanceTime(std::uint32_t ms);
    void deliverKeys();

    void* module_ = nullptr;
    Script script_;
    KeyboardHandlerFn keyboardHandler_ = nullptr;
    std::deque<KeyMessage> keyQueue_;
    Random keyArrivalRandom_;
    std::vector<std::pair<std::uint32_t, KeyMessage>> arriving_;  // a frame's messages by moment, reused
    double timerCarry_ = 0;  // game-timer milliseconds not yet whole
    std::array<std::uint64_t, NativeCount> callCounts_{};
    std::uint32_t frame_ = 0;
    std::uint64_t gameTime_ = 0;
    std::string failure_;

    // The native being called: set by nativeInit, filled by nativePush64.
    static constexpr int MaxWords = 32;
    bool calling_ = false;
    // Set while runFrame runs the script's fiber and the script has not been
    // registered anew or unregistered since (scriptFiber_ is script_.fiber).
    bool scriptRunning_ = false;
    // scriptRunning_, nothing failed and no call open: the one test of
    // nativeInit besides the hash (kept so by runFrame, the registrations,
    // unload, nativeInit, nativeCall and fail).
    bool initOpen_ = false;
    // MaxWords while a call is open and nothing failed, else 0: the one
    // test of nativePush64 (kept so by nativeInit, nativeCall and fail).
    int pushLimit_ = 0;
    NativeId pending_{};
    std::uint64_t words_[MaxWords] = {};
    int wordCount_ = 0;
    alignas(8) std::uint64_t result_[4] = {};

    const NativeHandler* handlers_;    // the registry's, one per native
    // The Call a handler of each native is given, one per native, made with
    // the host: a call only points at one of them.
    std::vector<Call> nativeCalls_;
    static constexpr std::size_t TraceBufferBytes = 64 * 1024;
    TraceBuffer traceBuffer_;          // trace lines not yet written to traceOut
    Fiber* scriptFiber_ = nullptr;     // the script's fiber while the host runs it
    // Not exported from the simulator's library: its own code reads it
    // directly, where an exported variable is read through the symbol
    // table on every host function the plug-in calls.
    SIM_LIBRARY_LOCAL static Host* current_;
    Host* previous_ = nullptr;
    friend Host& pluginsHost();
};

// Host::current() for the C exports, inline: only the simulator's library
// may use it (current_ is its own).
inline Host& pluginsHost() {
    if (Host::current_ == nullptr) [[unlikely]]
        Host::noHost();
    return *Host::current_;
}

namespace hostdetail {
// The natives by hash, for nativeInit: an open-addressing table built when
// the simulator is compiled, so a lookup is a multiply, a mask and usually
// one compare.
inline constexpr std::uint16_t NoNative = 0xFFFF;
inline constexpr std::size_t HashSlots = 1024;
static_assert(NativeCount * 2 <= HashSlots && NativeCount < NoNative, "raise HashSlots");

struct HashSlot {
    std::uint64_t hash = 0;
    std::uint16_t id = NoNative;
};

constexpr std::size_t firstSlot(std::uint64_t hash) {
    return static_cast<std::size_t>((hash * 0x9E3779B97F4A7C15ull) >> 54) & (HashSlots - 1);
}

constexpr std::array<HashSlot, HashSlots> buildHashIndex() {
    std::array<HashSlot, HashSlots> slots{};
    for (std::size_t n = 0; n < NativeCount; ++n) {
        std::size_t at = firstSlot(NativeTable[n].hash);
        while (slots[at].id != NoNative) at = (at + 1) & (HashSlots - 1);
        slots[at] = HashSlot{NativeTable[n].hash, static_cast<std::uint16_t>(n)};
    }
    return slots;
}

inline constexpr std::array<HashSlot, HashSlots> HashIndex = buildHashIndex();

inline bool nativeByHash(std::uint64_t hash, NativeId& id) {
    // The hash is compared first: a native's hash is in the table, so the
    // first compare usually finds it (an empty slot's hash of 0 is no
    // native's, and its id ends the search).
    for (std::size_t at = firstSlot(hash);; at = (at + 1) & (HashSlots - 1)) {
        const HashSlot& slot = HashIndex[at];
        if (slot.hash == hash && slot.id != NoNative) [[likely]] {
            id = static_cast<NativeId>(slot.id);
            return true;
        }
        if (slot.id == NoNative) return false;
    }
}
}  // namespace hostdetail

// nativeInit and nativePush64 are inline: the plug-in makes them for every
// call and every argument.
inline void Host::nativeInit(std::uint64_t hash) {
    NativeId id;
    // Only the script's own fiber, while the host runs it, may call natives.
    if (!initOpen_ || !hostdetail::nativeByHash(hash, id)) [[unlikely]] {
        refuseInit(hash);
        return;
    }
    calling_ = true;
    initOpen_ = false;
    pushLimit_ = MaxWords;
    pending_ = id;
    wordCount_ = 0;
}

inline void Host::nativePush64(std::uint64_t value) {
    if (wordCount_ >= pushLimit_) [[unlikely]] {
        refusePush();
        return;
    }
    words_[wordCount_++] = value;
}

}  // namespace sim
