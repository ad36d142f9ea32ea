// The eight functions of the script host, declared by us from their
// signatures, and the keyboard handler type.
//
// On Windows they are imported from ScriptHookV.dll: ScriptHookV.def maps
// each plain name below onto the host's decorated export, so the import
// table names the host's functions while our code calls C symbols. On Linux
// the simulated host defines the same symbols and the dynamic loader binds
// them when the simulated game loads the plug-in.
//
// Only src/host includes this header. Everything above it calls natives
// through natives.h and yields through hostWait().
#pragma once

#include <cstdint>

#if defined(_WIN32)
#define VEXLOR_HOST_IMPORT __declspec(dllimport)
#else
#define VEXLOR_HOST_IMPORT
#endif

// key code, repeat count, scan code, extended, Alt held, was down before, is up now
using KeyboardHandler = void (*)(std::uint32_t, std::uint16_t, std::uint8_t, int, int, int, int);
using ScriptMain = void (*)();

extern "C" {
VEXLOR_HOST_IMPORT void shvScriptRegister(void* module, ScriptMain scriptMain);
VEXLOR_HOST_IMPORT void shvScriptUnregister(ScriptMain scriptMain);
VEXLOR_HOST_IMPORT void shvKeyboardHandlerRegister(KeyboardHandler handler);
VEXLOR_HOST_IMPORT void shvKeyboardHandlerUnregister(KeyboardHandler handler);
VEXLOR_HOST_IMPORT void shvScriptWait(std::uint32_t ms);
VEXLOR_HOST_IMPORT void shvNativeInit(std::uint64_t hash);
VEXLOR_HOST_IMPORT void shvNativePush64(std::uint64_t value);
VEXLOR_HOST_IMPORT std::uint64_t* shvNativeCall();
}
