// The simulated host's plain C entry points, one for each host function of
// host/host_interface.h, each forwarding to the current Host. On Linux the
// plug-in binds to them directly; on Windows the runner hands them to the
// stand-in host DLL.
#pragma once

#include "host/host_interface.h"

extern "C" {
#define SIM_DECLARE_EXPORT(Name, method, Result, Params, Args, decorated) Result shv##Name Params;
VEXLOR_HOST_FUNCTIONS(SIM_DECLARE_EXPORT)
#undef SIM_DECLARE_EXPORT
}
