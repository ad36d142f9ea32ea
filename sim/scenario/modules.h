// The modules of sim/scenario, one line each: its register function, which
// gives the registry its scenario events and settings, and the file that
// holds it. The line is the module's one mention: sim/modules/registry.cpp
// expands the list into the calls that fill the registry.
#pragma once

#define VEXSIM_SCENARIO_MODULES(X)                                                                   \
    X(registerHostCommands)       /* host_commands.cpp: frames, keys, pad, time */                   \
    X(registerEntityCommands)     /* entity_commands.cpp: spawn, seat, player, other players, pools */ \
    X(registerTypingCommands)     /* typing_commands.cpp: typing a text */                           \
    X(registerScreenshotCommand)  /* screenshot_command.cpp: screenshot, through Host::screenshot */  \
    X(registerMenuCommands)       /* menu_moves.cpp: open, select, activate, back */                 \
    X(registerScreenCommands)     /* world_settings.cpp: show */                                     \
    /* world_settings.cpp: the settings and events of each domain of the world */                    \
    X(registerCameraSettings)                                                                        \
    X(registerClockSettings)                                                                         \
    X(registerEffectsSettings)                                                                       \
    X(registerInputSettings)                                                                         \
    X(registerNetworkSettings)                                                                       \
    X(registerRandomSettings)                                                                        \
    X(registerScreenSettings)                                                                        \
    X(registerStreamingSettings)                                                                     \
    X(registerStringSettings)                                                                        \
    X(registerWaypointSettings)

namespace sim {

struct Registry;

#define VEXSIM_DECLARE_MODULE(registerModule) void registerModule(Registry& r);
VEXSIM_SCENARIO_MODULES(VEXSIM_DECLARE_MODULE)
#undef VEXSIM_DECLARE_MODULE

}  // namespace sim
