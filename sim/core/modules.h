// The world modules of the simulated game. Each registers the natives it
// answers, its settings and its scenario commands.
#pragma once

namespace sim {

struct Registry;

void registerModules(Registry& r);

void registerHostCommands(Registry& r);  // scenario/host_commands.cpp: frames, keys, pad, time
void registerInputNatives(Registry& r);  // world/input.cpp
void registerAudioNatives(Registry& r);  // world/audio.cpp
void registerPlayerNatives(Registry& r);  // world/entity_natives.cpp: the player's ped and vehicle, visibility
void registerEntityNatives(Registry& r);  // world/entity_natives.cpp: creating, moving, seats, tasks
void registerEntityCommands(Registry& r);  // world/entity_commands.cpp: spawn, seat, player, other players, pools
void registerStreamingNatives(Registry& r);  // world/streaming.cpp: models and GET_HASH_KEY
void registerNetworkNatives(Registry& r);  // world/network.cpp: network control
void registerPlayerAimNatives(Registry& r);  // world/players.cpp: weapons, aiming, targeting
void registerCameraNatives(Registry& r);  // world/cameras.cpp: gameplay and scripted cameras
void registerEffectsNatives(Registry& r);  // world/effects.cpp: particle effects, explosions, entity sounds
void registerWaypointNatives(Registry& r);  // world/waypoint.cpp: the waypoint and the ground
void registerRandomNatives(Registry& r);  // world/random.cpp
void registerScreenNatives(Registry& r);  // world/screen.cpp: text, rectangles, sprites, textures, messages
void registerScreenCommands(Registry& r);  // world/screen_text.cpp: show
void registerStringNatives(Registry& r);  // world/strings.cpp: STRING_TO_INT
void registerClockNatives(Registry& r);   // world/clock.cpp
void registerTypingCommands(Registry& r);  // scenario/typing_commands.cpp: typing a text
void registerScreenshotCommand(Registry& r);  // scenario/screenshot_command.cpp: screenshot, through Host::screenshot

}  // namespace sim
