#include "core/host.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ostream>

#include "core/handle_checks.h"
#include "core/loader.h"
#include "core/registry.h"

namespace sim {

Host* Host::current_ = nullptr;

Host& Host::current() { return pluginsHost(); }


Host::Host() : handlers_(registry().natives.data()), previous_(current_) {
    nativeCalls_.reserve(NativeCount);
    for (std::size_t n = 0; n < NativeCount; ++n) {
        const auto id = static_cast<NativeId>(n);
        nativeCalls_.push_back(Call{*this, world, id, nativeInfo(id), words_, result_});
    }
    current_ = this;
}

Host::~Host() {
    if (loaded()) unload();
    current_ = previous_;
}

std::string Host::defaultPluginPath() {
    if (const char* fromEnv = std::getenv("VEXLOR_PLUGIN"); fromEnv != nullptr && *fromEnv != '\0') return fromEnv;
#if defined(__linux__)
    // An installed tree (cmake --install) keeps the plug-in in lib/VexlorV1/
    // beside the tools' bin/; the build folder may be gone by then.
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::filesystem::path installed = program.parent_path().parent_path() / "lib/VexlorV1/VexlorV1.so";
        if (std::filesystem::exists(installed, ec)) return installed.string();
    }
#endif
#if defined(VEXLOR_PLUGIN_PATH)
    return VEXLOR_PLUGIN_PATH;
#else
    return "VexlorV1.asi";
#endif
}

void Host::noHost() {
    std::fprintf(stderr, "simulated host: the plug-in called the host while no host exists\n");
    std::abort();
}

bool Host::load(const std::string& path) {
    if (loaded()) {
        fail("load: a plug-in is loaded already");
        return false;
    }
    std::string error;
    pluginPath = path;
    module_ = loadPlugin(path, error);
    if (module_ == nullptr) {
        fail("load " + path + ": " + error);
        return false;
    }
    return true;
}

void Host::unload() {
    if (!loaded()) return;
    unloadPlugin(module_);
    module_ = nullptr;
    // Whatever the plug-in did at detach, nothing of it may run any more.
    script_ = Script{};
    scriptRunning_ = initOpen_ = false;
    keyboardHandler_ = nullptr;
}

void Host::fail(const std::string& why) {
    // The script runs on to its next wait with empty answers, then is parked
    // there for good: it is not cut off in the middle of a call, so whatever
    // lives on its stack is released normally.
    if (failure_.empty()) failure_ = why;
    if (failed()) {
        pushLimit_ = 0;
        initOpen_ = false;
    }
}

KeyMessage KeyMessage::press(std::uint32_t key) {
    KeyMessage m;
    m.key = key;
    return m;
}

KeyMessage KeyMessage::release(std::uint32_t key) {
    KeyMessage m;
    m.key = key;
    m.wasDownBefore = 1;
    m.isUpNow = 1;
    return m;
}

KeyMessage KeyMessage::typed(std::uint32_t key, std::uint8_t scanCode, bool extended, bool down, bool wasDown,
                             bool alt) {
    KeyMessage m;
    m.key = key;
    m.scanCode = scanCode;
    m.isExtended = extended ? 1 : 0;
    m.isWithAlt = alt ? 1 : 0;
    m.wasDownBefore = wasDown ? 1 : 0;
    m.isUpNow = down ? 0 : 1;
    return m;
}

void Host::keyDown(std::uint32_t key) { queueKey(KeyMessage::press(key)); }

void Host::keyUp(std::uint32_t key) { queueKey(KeyMessage::release(key)); }

void Host::advanceTime(std::uint32_t ms) {
    gameTime_ += ms;
    tickCount += ms;
    const double scale = timerFollowsTimeScale ? static_cast<double>(world.clock.runningTimeScale()) : timerScale;
    if (scale == 1.0) {
        gameTimer += ms;
    } else if (scale > 0.0) {
        timerCarry_ += ms * scale;
        const double whole = static_cast<double>(static_cast<std::uint64_t>(timerCarry_));
        gameTimer += static_cast<std::uint32_t>(static_cast<std::uint64_t>(whole));
        timerCarry_ -= whole;
    }
    world.advance(ms);
}

std::uint64_t Host::callCountTotal() const {
    std::uint64_t n = 0;
    for (const std::uint64_t c : callCounts_) n += c;
    return n;
}

void Host::deliverKeys() {
    arriving_.clear();
    while (!keyQueue_.empty()) {
        // The moment within the frame before this one, in ms after its start.
        const std::uint32_t at =
            keyArrival == KeyArrival::Spread ? keyArrivalRandom_.next() % std::max<std::uint32_t>(frameMs, 1) : frameMs;
        arriving_.emplace_back(at, keyQueue_.front());
        keyQueue_.pop_front();
    }
    // The moments are drawn one a message and then put in order, and the
    // messages keep theirs: the first sent arrives at the earliest moment.
    // (Sorting the messages by their moments would deliver a release
    // before its own press.)
    if (keyArrival == KeyArrival::Spread) {
        std::vector<std::uint32_t> moments;
        moments.reserve(arriving_.size());
        for (const auto& a : arriving_) moments.push_back(a.first);
        std::sort(moments.begin(), moments.end());
        for (std::size_t n = 0; n < arriving_.size(); ++n) arriving_[n].first = moments[n];
    }
    const std::uint32_t now = tickCount;
    for (const auto& [at, m] : arriving_) {
        tickCount = now - frameMs + at;
        world.input.keyMessage(m.key, m.isUpNow != 0);
        if (keyboardHandler_ != nullptr)
            keyboardHandler_(m.key, m.repeats, m.scanCode, m.isExtended, m.isWithAlt, m.wasDownBefore, m.isUpNow);
    }
    tickCount = now;
}

void Host::runScript(void* host) { static_cast<Host*>(host)->script_.main(); }

void Host::runFrame() {
    if (failed()) return;
    ++frame_;
    if (!keyQueue_.empty()) deliverKeys();
    world.beginFrame();
    if (script_.main != nullptr && gameTime_ >= script_.wakeAt) {
        if (!script_.fiber) script_.fiber = std::make_unique<Fiber>(&Host::runScript, this);
        script_.started = true;
        scriptFiber_ = script_.fiber.get();
        scriptRunning_ = true;
        initOpen_ = !failed() && !calling_;
        script_.fiber->resume();
        scriptFiber_ = nullptr;
        scriptRunning_ = initOpen_ = false;
    }
    world.endFrame(frame_, frameMs);
    flushTrace();
    if (failed()) return;
    advanceTime(frameMs);
    if (afterFrame) afterFrame(*this);
}

void Host::runFrames(int count) {
    for (int n = 0; n < count && !failed(); ++n) runFrame();
}

void Host::runFor(std::uint32_t ms) {
    const std::uint64_t until = gameTime_ + ms;
    while (gameTime_ < until && !failed()) runFrame();
}

std::vector<const CallRecord*> Host::callsOf(NativeId id, std::uint32_t inFrame) const {
    std::vector<const CallRecord*> found;
    for (const CallRecord& c : calls)
        if (c.id == id && (inFrame == 0 || c.frame == inFrame)) found.push_back(&c);
    return found;
}

std::vector<const CallRecord*> Host::callsInFrame(std::uint32_t inFrame) const {
    std::vector<const CallRecord*> found;
    for (const CallRecord& c : calls)
        if (c.frame == inFrame) found.push_back(&c);
    return found;
}

// --- The host functions ---------------------------------------------------

void Host::scriptRegister(void* module, ScriptMainFn main) {
    ++hostCalls.scriptRegister;
    if (script_.main != nullptr) {
        fail("scriptRegister: a script is registered already");
        return;
    }
    script_ = Script{};
    scriptRunning_ = initOpen_ = false;
    script_.module = module;
    script_.main = main;
    script_.wakeAt = gameTime_;
}

void Host::scriptUnregister(ScriptMainFn main) {
    ++hostCalls.scriptUnregister;
    if (script_.main == main) {
        // The fiber is deleted with the registration: a later frame must not run freed code.
        script_ = Script{};
        scriptRunning_ = initOpen_ = false;
    }
}

// The newer form names the module instead of the script: the script it
// registered, if any, is unregistered as by the older form.
void Host::scriptUnregisterModule(void* module) {
    if (script_.main != nullptr && script_.module == module) scriptUnregister(script_.main);
}

void Host::keyboardHandlerRegister(KeyboardHandlerFn handler) {
    ++hostCalls.keyboardRegister;
    keyboardHandler_ = handler;
}

void Host::keyboardHandlerUnregister(KeyboardHandlerFn handler) {
    ++hostCalls.keyboardUnregister;
    if (keyboardHandler_ == handler) keyboardHandler_ = nullptr;
}

void Host::scriptWait(std::uint32_t ms) {
    Fiber* fiber = Fiber::current();
    if (fiber == nullptr || !script_.fiber || fiber != script_.fiber.get()) {
        fail("scriptWait called outside the script");
        return;
    }
    script_.wakeAt = gameTime_ + ms;
    // Every wait ends in a later frame, even a wait of 0; after a failure, never.
    do {
        fiber->yield();
    } while (failed());
}

// The three native functions run for every call and every argument: each
// tests all its conditions at once and leaves the reasons for refusing, in
// their order, to a cold function of its own.

void Host::refuseInit(std::uint64_t hash) {
    if (failed()) return;
    if (scriptFiber_ == nullptr || scriptFiber_ != script_.fiber.get()) {
        fail("native " + formatHash(hash) + " called outside the script");
    } else if (calling_) {
        fail("nativeInit " + formatHash(hash) + " before the call of " + std::string(nativeInfo(pending_).name) +
             " was made");
    } else {
        fail("unknown native hash " + formatHash(hash));
    }
}

void Host::refusePush() {
    if (failed()) return;
    if (!calling_) fail("nativePush64 without nativeInit");
    else fail(std::string(nativeInfo(pending_).name) + ": more than " + std::to_string(MaxWords) + " arguments");
}

std::uint64_t* Host::nativeCall() {
    std::memset(result_, 0, sizeof result_);
    const Call& call = nativeCalls_[static_cast<std::size_t>(pending_)];
    const NativeHandler handler = handlers_[static_cast<std::size_t>(pending_)];
    // pushLimit_ is not 0 exactly while a call is open and nothing failed.
    if (pushLimit_ == 0 || wordCount_ != call.info.paramCount || handler == nullptr) [[unlikely]] {
        refuseCall();
        return result_;
    }
    calling_ = false;
    pushLimit_ = 0;
    initOpen_ = scriptRunning_;
    const std::uint8_t handles = handleFlags(pending_);
    try {
        if (handles & NamesHandle) noteHandleUse(call);
        handler(call);
        if (answerHook) answerHook(call);
    } catch (const CallFailed&) {
        std::memset(result_, 0, sizeof result_);
        return result_;
    }
    if (handles & HandsOutEntity) noteHandedOut(call);
    ++callCounts_[static_cast<std::size_t>(pending_)];
    if (keepCalls || traceOut != nullptr) record(pending_, words_);
    return result_;
}

void Host::refuseCall() {
    if (failed()) return;
    if (!calling_) {
        fail("nativeCall without nativeInit");
        return;
    }
    calling_ = false;
    pushLimit_ = 0;
    const NativeInfo& info = nativeInfo(pending_);
    if (wordCount_ != info.paramCount)
        fail(std::string(info.name) + " called with " + std::to_string(wordCount_) + " arguments; the game reads " +
             std::to_string(info.paramCount));
    else
        fail(std::string(info.name) + " is not simulated");
}

// The call's arguments and result as the trace shows them; a trace line is
// appended to the frame's buffer, a CallRecord made only when calls are kept.
void Host::record(NativeId id, const std::uint64_t* words) {
    const NativeInfo& info = nativeInfo(id);
    TraceArg args[MaxNativeParams];
    for (std::size_t n = 0; n < info.paramCount; ++n) {
        TraceArg& v = args[n];
        v = TraceArg{info.params[n], 0, 0.0f, ""};
        const std::uint64_t w = words[n];
        const auto address = static_cast<std::uintptr_t>(w);
        switch (v.kind) {
            case ArgKind::Int: v.integer = static_cast<std::int32_t>(static_cast<std::uint32_t>(w)); break;
            case ArgKind::Unsigned: v.integer = static_cast<std::uint32_t>(w); break;
            case ArgKind::Bool: v.integer = static_cast<std::uint32_t>(w) != 0 ? 1 : 0; break;
            case ArgKind::Float: {
                const auto bits = static_cast<std::uint32_t>(w);
                std::memcpy(&v.real, &bits, sizeof v.real);
                break;
            }
            case ArgKind::Text: v.text = address != 0 ? reinterpret_cast<const char*>(address) : ""; break;
            case ArgKind::IntRef: v.integer = *reinterpret_cast<const std::int32_t*>(address); break;
            case ArgKind::UnsignedRef: v.integer = *reinterpret_cast<const std::uint32_t*>(address); break;
            case ArgKind::FloatRef: v.real = *reinterpret_cast<const float*>(address); break;
        }
    }
    TraceResult result{info.result, 0, {0.0f, 0.0f, 0.0f}};
    switch (info.result) {
        case ResultKind::Void: break;
        case ResultKind::Int: result.integer = static_cast<std::int32_t>(static_cast<std::uint32_t>(result_[0])); break;
        case ResultKind::Unsigned: result.integer = static_cast<std::uint32_t>(result_[0]); break;
        case ResultKind::Bool: result.integer = static_cast<std::uint32_t>(result_[0]) != 0 ? 1 : 0; break;
        case ResultKind::Float:
        case ResultKind::Vector:
            for (int k = 0; k < 3; ++k) {
                const auto bits = static_cast<std::uint32_t>(result_[k]);
                std::memcpy(&result.vector[k], &bits, sizeof(float));
            }
            break;
    }
    if (traceOut != nullptr) {
        appendJson(traceBuffer_, frame_, id, args, info.paramCount, result);
        if (traceBuffer_.size() >= TraceBufferBytes) flushTrace();
    }
    if (!keepCalls) return;
    CallRecord rec;
    rec.frame = frame_;
    rec.id = id;
    rec.args.resize(info.paramCount);
    for (std::size_t n = 0; n < info.paramCount; ++n) {
        Value& v = rec.args[n];
        v.kind = args[n].kind;
        v.integer = args[n].integer;
        v.real = args[n].real;
        if (v.kind == ArgKind::Text) v.text = args[n].text;
    }
    rec.resultKind = result.kind;
    rec.resultInteger = result.integer;
    for (int k = 0; k < 3; ++k) rec.resultVector[k] = result.vector[k];
    calls.push_back(std::move(rec));
}

void Host::flushTrace() {
    if (traceOut != nullptr && traceBuffer_.size() != 0)
        traceOut->write(traceBuffer_.data(), static_cast<std::streamsize>(traceBuffer_.size()));
    traceBuffer_.clear();  // keeps its capacity: a frame's lines allocate nothing once it has grown
}

}  // namespace sim
