/*
 * Registers the host's commands and those of the world's modules in the one registry given.
 */
#include "world/modules.h"

namespace sim {

void registerModules(Registry& r) {
    registerHostCommands(r);
    registerInputNatives(r);
    registerAudioNatives(r);
    registerPlayerNatives(r);
    registerRandomNatives(r);
    registerScreenNatives(r);
    registerClockNatives(r);
    registerTypingCommands(r);
}

}  // namespace sim
