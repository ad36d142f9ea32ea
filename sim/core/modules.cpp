/*
 * Fills the caller's Registry by passing it through the register functions of natives, commands
 * and settings in turn.
 */
#include "core/modules.h"

namespace sim {

// A later registration under the same native id or name replaces the earlier one, so order matters
// only where two modules claim the same key. None of them may call registry(), whose static is
// still being initialised while this runs.
void registerModules(Registry& r) {
    registerHostCommands(r);
    registerInputNatives(r);
    registerAudioNatives(r);
    registerPlayerNatives(r);
    registerEntityNatives(r);
    registerEntityCommands(r);
    registerStreamingNatives(r);
    registerNetworkNatives(r);
    registerPlayerAimNatives(r);
    registerCameraNatives(r);
    registerEffectsNatives(r);
    registerWaypointNatives(r);
    registerRandomNatives(r);
    registerScreenNatives(r);
    registerScreenCommands(r);
    registerStringNatives(r);
    registerClockNatives(r);
    registerTypingCommands(r);
    registerScreenshotCommand(r);
    registerMenuCommands(r);
    registerCameraSettings(r);
    registerClockSettings(r);
    registerEffectsSettings(r);
    registerInputSettings(r);
    registerNetworkSettings(r);
    registerRandomSettings(r);
    registerScreenSettings(r);
    registerStreamingSettings(r);
    registerStringSettings(r);
    registerWaypointSettings(r);
}

}  // namespace sim
