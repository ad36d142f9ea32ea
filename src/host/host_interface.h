// The script host's functions, once: every place that declares, exports,
// forwards, counts or imports them expands this list, as the native list is
// expanded into wrappers and dispatch.
//
// One line a function:
//   X(Name, method, Result, (parameters), (arguments), "decorated export")
// - Name: the plain C symbol is shv<Name>; the plug-in calls that, and the
//   import library (src/host/ScriptHookV.def) binds it to the decorated name.
// - method: the host's own name of the function; the simulated host's member
//   and the stand-in's table and counter are named so.
// - the decorated export: the name the host's DLL exports it under (MSVC
//   decoration of the C++ signature on x64).
// Both .def files are checked against this list by tests/host.
#pragma once

#include <cstdint>

// key code, repeat count, scan code, extended, Alt held, was down before, is up now
using KeyboardHandler = void (*)(std::uint32_t, std::uint16_t, std::uint8_t, int, int, int, int);
using ScriptMain = void (*)();

#define VEXLOR_HOST_FUNCTIONS(X)                                                                                   \
    X(ScriptRegister, scriptRegister, void, (void* module, ScriptMain main), (module, main),                     \
      "?scriptRegister@@YAXPEAUHINSTANCE__@@P6AXXZ@Z")                                                            \
    X(ScriptUnregister, scriptUnregister, void, (ScriptMain main), (main), "?scriptUnregister@@YAXP6AXXZ@Z")      \
    /* the host's newer form: unregisters the script of a module */                                               \
    X(ScriptUnregisterModule, scriptUnregisterModule, void, (void* module), (module),                             \
      "?scriptUnregister@@YAXPEAUHINSTANCE__@@@Z")                                                                \
    X(KeyboardHandlerRegister, keyboardHandlerRegister, void, (KeyboardHandler handler), (handler),               \
      "?keyboardHandlerRegister@@YAXP6AXKGEHHHH@Z@Z")                                                             \
    X(KeyboardHandlerUnregister, keyboardHandlerUnregister, void, (KeyboardHandler handler), (handler),           \
      "?keyboardHandlerUnregister@@YAXP6AXKGEHHHH@Z@Z")                                                           \
    X(ScriptWait, scriptWait, void, (std::uint32_t ms), (ms), "?scriptWait@@YAXK@Z")                              \
    X(NativeInit, nativeInit, void, (std::uint64_t hash), (hash), "?nativeInit@@YAX_K@Z")                         \
    X(NativePush64, nativePush64, void, (std::uint64_t value), (value), "?nativePush64@@YAX_K@Z")                 \
    X(NativeCall, nativeCall, std::uint64_t*, (), (), "?nativeCall@@YAPEA_KXZ")
