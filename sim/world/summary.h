// A short account of what is in the simulated world: live entities of each
// kind, split by who made them (the script, or the world: scenario events
// and the player's character), scripted cameras and whether script cameras
// are rendered, looped effects, what the game refused, what the script did
// with a handle it had deleted, what the game did with the keys it read, and
// the clock with the time scale sent and the one the game runs at.
// `show` prints it; tests and the soak read it.
#pragma once

#include <array>
#include <string>

#include "world/entities.h"
#include "world/game_keys.h"

namespace sim {

struct World;

struct WorldSummary {
    std::array<int, EntityKindCount> byScript{}, byWorld{};  // live entities, indexed by EntityKind
    int cameras = 0, activeCameras = 0;  // live scripted cameras, and of them those set active
    bool renderingScriptCams = false;
    int loopedEffects = 0;  // live looped particle effects
    int deletesRefused = 0, camerasRefused = 0, creationsRefused = 0, callsOnDeletedHandles = 0;
    KeyEffects keys;
    bool pauseMenuActive = false;
    std::uint32_t playerWeapon = 0;
    int hours = 0, minutes = 0, seconds = 0;
    float timeScaleSent = 1.0f, timeScaleRunning = 1.0f;  // SET_TIME_SCALE's last, and what the game runs at

    int script(EntityKind kind) const { return byScript[static_cast<int>(kind)]; }
    int world(EntityKind kind) const { return byWorld[static_cast<int>(kind)]; }
};

WorldSummary summarize(const World& world);
// A few lines, starting "world:", "cameras:", "effects:", "refused:", "deleted handles:", "keys:" and "clock:".
std::string describeWorld(const WorldSummary& summary);

}  // namespace sim
