// Binds hostWait and hostTickCount to the script host and the system; invokeNative
// (host/invoke.h) calls the host's native functions itself.
#include "host/host.h"
#include "host/script_host.h"

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
// The simulated host provides the tick count under its Windows name.
extern "C" std::uint32_t GetTickCount();
#endif

std::atomic<std::uint32_t> scriptFrames{0};

void hostWait(std::uint32_t ms) {
    shvScriptWait(ms);
    beginScriptFrame();
}

std::uint32_t hostTickCount() { return static_cast<std::uint32_t>(GetTickCount()); }
