// Binds invokeNative and hostWait to the script host's eight functions.
#include "host/host.h"
#include "host/invoke.h"
#include "host/script_host.h"

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
// The simulated host provides the tick count under its Windows name.
extern "C" std::uint32_t GetTickCount();
#endif

namespace hostcall {
void init(std::uint64_t hash) { shvNativeInit(hash); }
void push(std::uint64_t word) { shvNativePush64(word); }
std::uint64_t* call() { return shvNativeCall(); }
}  // namespace hostcall

void hostWait(std::uint32_t ms) { shvScriptWait(ms); }

std::uint32_t hostTickCount() { return static_cast<std::uint32_t>(GetTickCount()); }
