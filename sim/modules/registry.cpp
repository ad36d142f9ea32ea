// The registry the host answers from, filled by every module of the
// simulated game: those of sim/natives (the answers to natives) and of
// sim/scenario (the events and settings of scenarios), as their lists name
// them. core/registry.h declares registry(); it is defined here, in the
// layer that knows the modules, so that the host knows none of them.
#include "core/registry.h"

#include "natives/modules.h"
#include "scenario/modules.h"

namespace sim {

const Registry& registry() {
    static const Registry built = [] {
        Registry r;
#define VEXSIM_REGISTER_MODULE(registerModule) registerModule(r);
        VEXSIM_NATIVE_MODULES(VEXSIM_REGISTER_MODULE)
        VEXSIM_SCENARIO_MODULES(VEXSIM_REGISTER_MODULE)
#undef VEXSIM_REGISTER_MODULE
        return r;
    }();
    return built;
}

}  // namespace sim
