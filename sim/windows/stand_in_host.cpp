// The stand-in ScriptHookV.dll: the runner loads it before the plug-in, so
// the plug-in's imports from ScriptHookV.dll bind to these functions under
// the host's decorated names (ScriptHookV.def). Each counts its call and
// forwards it to the simulated host in the runner; they are expanded from
// the list of host functions, one trampoline each.
#include <cstdio>
#include <cstdlib>

#include "stand_in.h"

using namespace standin;

namespace {
const HostFunctions* host = nullptr;  // set by standInBind
CallCounts counts;

const HostFunctions& bound(const char* function) {
    if (host == nullptr) {
        // A plug-in loaded by something other than the runner: nothing can answer it.
        std::fprintf(stderr, "stand-in ScriptHookV.dll: %s called before the runner bound the host\n", function);
        std::fflush(stderr);
        std::abort();
    }
    return *host;
}
}  // namespace

extern "C" {
CallCounts* standInBind(const HostFunctions* functions) {
    host = functions;
    return &counts;
}

#define STAND_IN_TRAMPOLINE(Name, method, Result, Params, Args, decorated) \
    Result standIn##Name Params {                                          \
        ++counts.method;                                                   \
        return bound(#method).method Args;                                 \
    }
VEXLOR_HOST_FUNCTIONS(STAND_IN_TRAMPOLINE)
#undef STAND_IN_TRAMPOLINE
}
