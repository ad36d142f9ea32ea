// The library entry: registers the script and the keyboard handler with the
// host when the library is loaded and unregisters both when it is unloaded.
// It answers TRUE for every reason; Windows calls it with DETACH even after
// an ATTACH that failed, and unregistering what was never registered is
// harmless for the host.
#include "host/frame_loop.h"
#include "host/script_host.h"
#include "input/keyboard.h"

namespace {
constexpr unsigned long ProcessDetach = 0;
constexpr unsigned long ProcessAttach = 1;

int onLibraryEvent(void* module, unsigned long reason) {
    if (reason == ProcessAttach) {
        shvScriptRegister(module, scriptMain);
        shvKeyboardHandlerRegister(onKeyboardMessage);
    } else if (reason == ProcessDetach) {
        shvScriptUnregister(scriptMain);
        shvKeyboardHandlerUnregister(onKeyboardMessage);
    }
    return 1;
}
}  // namespace

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    return onLibraryEvent(module, reason);
}
#else
// The simulated game calls this the way the Windows loader would.
extern "C" __attribute__((visibility("default"))) int DllMain(void* module, unsigned int reason, void*) {
    return onLibraryEvent(module, reason);
}
#endif
