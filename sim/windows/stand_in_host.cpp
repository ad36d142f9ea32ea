// The stand-in ScriptHookV.dll: the runner loads it before the plug-in, so
// the plug-in's imports from ScriptHookV.dll bind to these functions under
// the host's decorated names (ScriptHookV.def). Each forwards to the
// simulated host in the runner.
#include <cstdio>
#include <cstdlib>

#include "stand_in.h"

using namespace standin;

namespace {
const HostFunctions* host = nullptr;  // set by standInBind
CallCounts counts;

const HostFunctions& bound(const char* function) {
    if (host == nullptr) {
        // A plug-in loaded by something other than the runner: nothing can answer it.
        std::fprintf(stderr, "stand-in ScriptHookV.dll: %s called before the runner bound the host\n", function);
        std::fflush(stderr);
        std::abort();
    }
    return *host;
}
}  // namespace

extern "C" {
CallCounts* standInBind(const HostFunctions* functions) {
    host = functions;
    return &counts;
}

void standInScriptRegister(void* module, ScriptMainFn main) {
    ++counts.scriptRegister;
    bound("scriptRegister").scriptRegister(module, main);
}
void standInScriptUnregister(ScriptMainFn main) {
    ++counts.scriptUnregister;
    bound("scriptUnregister").scriptUnregister(main);
}
void standInScriptUnregisterModule(void* module) {
    ++counts.scriptUnregisterModule;
    bound("scriptUnregister").scriptUnregisterModule(module);
}
void standInKeyboardHandlerRegister(KeyboardHandlerFn handler) {
    ++counts.keyboardHandlerRegister;
    bound("keyboardHandlerRegister").keyboardHandlerRegister(handler);
}
void standInKeyboardHandlerUnregister(KeyboardHandlerFn handler) {
    ++counts.keyboardHandlerUnregister;
    bound("keyboardHandlerUnregister").keyboardHandlerUnregister(handler);
}
void standInScriptWait(std::uint32_t ms) {
    ++counts.scriptWait;
    bound("scriptWait").scriptWait(ms);
}
void standInNativeInit(std::uint64_t hash) {
    ++counts.nativeInit;
    bound("nativeInit").nativeInit(hash);
}
void standInNativePush64(std::uint64_t value) {
    ++counts.nativePush64;
    bound("nativePush64").nativePush64(value);
}
std::uint64_t* standInNativeCall() {
    ++counts.nativeCall;
    return bound("nativeCall").nativeCall();
}
}
