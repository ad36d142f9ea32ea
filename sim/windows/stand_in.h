// The binding between the stand-in ScriptHookV.dll and the runner that
// loads it. The DLL exports every host function of host/host_interface.h
// under the host's decorated name and forwards each call to the function
// the runner gave it with standInBind; it keeps no other state than a count
// of the calls that came in through each export, so a test can see that the
// plug-in's import table really led to the host, and which way.
//
// Both sides are built by the same compiler, so the record can cross the
// DLL boundary as it is.
#pragma once

#include "host/host_interface.h"

namespace standin {

using ScriptMainFn = ::ScriptMain;
using KeyboardHandlerFn = ::KeyboardHandler;

// The runner's function for each host function, named as the host names it.
struct HostFunctions {
#define STAND_IN_POINTER(Name, method, Result, Params, Args, decorated) Result(*method) Params;
    VEXLOR_HOST_FUNCTIONS(STAND_IN_POINTER)
#undef STAND_IN_POINTER
};

// Calls that arrived through each decorated export since the DLL was loaded.
struct CallCounts {
#define STAND_IN_COUNT(Name, method, Result, Params, Args, decorated) long method = 0;
    VEXLOR_HOST_FUNCTIONS(STAND_IN_COUNT)
#undef STAND_IN_COUNT
};

// Exported by the DLL under this plain name: binds it to the runner's host
// functions and returns its counts.
using BindFn = CallCounts* (*)(const HostFunctions* host);
inline constexpr const char* BindExportName = "standInBind";

}  // namespace standin
