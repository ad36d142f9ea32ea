// Everything the simulated game registers: the answers to natives, one
// module per domain of the world (sim/natives), and the scenario's events and
// settings that set the world up (sim/scenario). registerModules calls each.
#pragma once

namespace sim {

struct Registry;

void registerModules(Registry& r);

// Native handlers (sim/natives/*.cpp)
void registerInputNatives(Registry& r);      // input.cpp: controls, HUD, pause menu
void registerAudioNatives(Registry& r);      // audio.cpp: front-end sounds
void registerPlayerNatives(Registry& r);     // entity_natives.cpp: the player's ped and vehicle, visibility
void registerEntityNatives(Registry& r);     // entity_natives.cpp: creating, moving, seats, tasks
void registerStreamingNatives(Registry& r);  // streaming.cpp: models and GET_HASH_KEY
void registerNetworkNatives(Registry& r);    // network.cpp: network control
void registerPlayerAimNatives(Registry& r);  // players.cpp: weapons, aiming, targeting
void registerCameraNatives(Registry& r);     // cameras.cpp: gameplay and scripted cameras
void registerEffectsNatives(Registry& r);    // effects.cpp: particle effects, explosions, entity sounds
void registerWaypointNatives(Registry& r);   // waypoint.cpp: the waypoint and the ground
void registerRandomNatives(Registry& r);     // random.cpp
void registerScreenNatives(Registry& r);     // screen.cpp: text, rectangles, sprites, textures, messages
void registerStringNatives(Registry& r);     // strings.cpp: STRING_TO_INT
void registerClockNatives(Registry& r);      // clock.cpp

// Scenario events and settings (sim/scenario/*.cpp)
void registerHostCommands(Registry& r);       // host_commands.cpp: frames, keys, pad, time
void registerEntityCommands(Registry& r);     // entity_commands.cpp: spawn, seat, player, other players, pools
void registerTypingCommands(Registry& r);     // typing_commands.cpp: typing a text
void registerScreenshotCommand(Registry& r);  // screenshot_command.cpp: screenshot, through Host::screenshot
void registerMenuCommands(Registry& r);       // menu_moves.cpp: open, select, activate, back
// world_settings.cpp: the settings and events of each domain of the world
void registerCameraSettings(Registry& r);
void registerClockSettings(Registry& r);
void registerEffectsSettings(Registry& r);
void registerInputSettings(Registry& r);
void registerNetworkSettings(Registry& r);
void registerRandomSettings(Registry& r);
void registerScreenSettings(Registry& r);
void registerScreenCommands(Registry& r);  // show
void registerStreamingSettings(Registry& r);
void registerStringSettings(Registry& r);
void registerWaypointSettings(Registry& r);

}  // namespace sim
