// CrashProbe.asi: a plug-in that registers a script which writes through a
// null pointer in its third frame. The Wine tests load it to show that a
// crash of a plug-in fails the run instead of passing unnoticed.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "host/script_host.h"

namespace {
int* volatile nowhere = nullptr;

void crashingMain() {
    shvScriptWait(0);
    shvScriptWait(0);
    *nowhere = 1;
    for (;;) shvScriptWait(0);
}
}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) shvScriptRegister(module, crashingMain);
    if (reason == DLL_PROCESS_DETACH) shvScriptUnregister(crashingMain);
    return TRUE;
}
