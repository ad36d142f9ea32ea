// The host functions and GetTickCount as the plug-in links them: plain C
// symbols that forward to the current Host. On Windows the stand-in host
// DLL (sim/windows) exports the host's decorated names and forwards them to
// these, and the loader points the plug-in's import of GetTickCount at
// simTickCount.
#include "core/exports.h"

#include <cstdint>

#include "core/host.h"

#if defined(_WIN32)
#define SIM_EXPORT
#else
#define SIM_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {
#define SIM_DEFINE_EXPORT(Name, method, Result, Params, Args, decorated) \
    SIM_EXPORT Result shv##Name Params { return sim::pluginsHost().method Args; }
VEXLOR_HOST_FUNCTIONS(SIM_DEFINE_EXPORT)
#undef SIM_DEFINE_EXPORT

#if defined(_WIN32)
// x64 Windows has one calling convention, so this stands in for
// DWORD WINAPI GetTickCount(void) in the plug-in's import table.
std::uint32_t simTickCount() { return sim::pluginsHost().tickCount; }
#else
SIM_EXPORT std::uint32_t GetTickCount() { return sim::pluginsHost().tickCount; }
#endif
}
