// The eight host functions and GetTickCount as the plug-in links them: plain
// C symbols that forward to the current Host. On Windows the stand-in host
// DLL (sim/windows) exports the host's decorated names and forwards them to
// these, and the loader points the plug-in's import of GetTickCount at
// simTickCount.
#include <cstdint>

#include "core/host.h"

#if defined(_WIN32)
#define SIM_EXPORT
#else
#define SIM_EXPORT __attribute__((visibility("default")))
#endif

using sim::Host;

extern "C" {
SIM_EXPORT void shvScriptRegister(void* module, void (*main)()) { Host::current().scriptRegister(module, main); }
SIM_EXPORT void shvScriptUnregister(void (*main)()) { Host::current().scriptUnregister(main); }
SIM_EXPORT void shvKeyboardHandlerRegister(sim::KeyboardHandlerFn handler) {
    Host::current().keyboardHandlerRegister(handler);
}
SIM_EXPORT void shvKeyboardHandlerUnregister(sim::KeyboardHandlerFn handler) {
    Host::current().keyboardHandlerUnregister(handler);
}
SIM_EXPORT void shvScriptWait(std::uint32_t ms) { Host::current().scriptWait(ms); }
SIM_EXPORT void shvNativeInit(std::uint64_t hash) { Host::current().nativeInit(hash); }
SIM_EXPORT void shvNativePush64(std::uint64_t value) { Host::current().nativePush64(value); }
SIM_EXPORT std::uint64_t* shvNativeCall() { return Host::current().nativeCall(); }
#if defined(_WIN32)
// x64 Windows has one calling convention, so this stands in for
// DWORD WINAPI GetTickCount(void) in the plug-in's import table.
std::uint32_t simTickCount() { return Host::current().tickCount; }
#else
SIM_EXPORT std::uint32_t GetTickCount() { return Host::current().tickCount; }
#endif
}
