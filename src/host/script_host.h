// The script host's functions as the plug-in imports them: plain C symbols
// declared from the list in host_interface.h.
//
// On Windows they are imported from ScriptHookV.dll: ScriptHookV.def maps
// each plain name onto the host's decorated export, so the import table
// names the host's functions while our code calls C symbols (and only the
// functions the plug-in calls are imported). On Linux the simulated host
// defines the same symbols and the dynamic loader binds them when the
// simulated game loads the plug-in.
//
// Only src/host includes this header (invoke.h calls the native functions
// inline). Everything above src/host calls natives through natives.h and
// yields through hostWait().
#pragma once

#include "host/host_interface.h"

#if defined(_WIN32)
#define VEXLOR_HOST_IMPORT __declspec(dllimport)
#else
#define VEXLOR_HOST_IMPORT
#endif

extern "C" {
#define VEXLOR_DECLARE_IMPORT(Name, method, Result, Params, Args, decorated) VEXLOR_HOST_IMPORT Result shv##Name Params;
VEXLOR_HOST_FUNCTIONS(VEXLOR_DECLARE_IMPORT)
#undef VEXLOR_DECLARE_IMPORT
}
