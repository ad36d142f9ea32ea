// The world modules of the simulated game. Each registers the natives it
// answers, its settings and its scenario commands.
#pragma once

namespace sim {

struct Registry;

void registerModules(Registry& r);

void registerHostCommands(Registry& r);  // scenario/host_commands.cpp: frames, keys, pad, time
void registerInputNatives(Registry& r);  // world/input.cpp
void registerAudioNatives(Registry& r);  // world/audio.cpp
void registerPlayerNatives(Registry& r);  // world/entities.cpp
void registerRandomNatives(Registry& r);  // world/random.cpp
void registerScreenNatives(Registry& r);  // world/screen.cpp
void registerClockNatives(Registry& r);   // world/clock.cpp
void registerTypingCommands(Registry& r);  // scenario/typing_commands.cpp: typing a text

}  // namespace sim
