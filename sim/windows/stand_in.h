// The binding between the stand-in ScriptHookV.dll and the runner that
// loads it. The DLL exports the host's functions under the host's decorated
// names and forwards every call to the functions the runner gave it with
// standInBind; it keeps no other state than a count of the calls that came
// in through each export, so a test can see that the plug-in's import table
// really led to the host, and which way.
//
// Both sides are built by the same compiler, so the record can cross the
// DLL boundary as it is.
#pragma once

#include <cstdint>

namespace standin {

using ScriptMainFn = void (*)();
using KeyboardHandlerFn = void (*)(std::uint32_t, std::uint16_t, std::uint8_t, int, int, int, int);

struct HostFunctions {
    void (*scriptRegister)(void* module, ScriptMainFn main);
    void (*scriptUnregister)(ScriptMainFn main);
    void (*scriptUnregisterModule)(void* module);  // the host's newer form
    void (*keyboardHandlerRegister)(KeyboardHandlerFn handler);
    void (*keyboardHandlerUnregister)(KeyboardHandlerFn handler);
    void (*scriptWait)(std::uint32_t ms);
    void (*nativeInit)(std::uint64_t hash);
    void (*nativePush64)(std::uint64_t value);
    std::uint64_t* (*nativeCall)();
};

// Calls that arrived through each decorated export since the DLL was loaded.
struct CallCounts {
    long scriptRegister = 0;
    long scriptUnregister = 0;
    long scriptUnregisterModule = 0;
    long keyboardHandlerRegister = 0;
    long keyboardHandlerUnregister = 0;
    long scriptWait = 0;
    long nativeInit = 0;
    long nativePush64 = 0;
    long nativeCall = 0;
};

// Exported by the DLL under this plain name: binds it to the runner's host
// functions and returns its counts.
using BindFn = CallCounts* (*)(const HostFunctions* host);
inline constexpr const char* BindExportName = "standInBind";

}  // namespace standin
