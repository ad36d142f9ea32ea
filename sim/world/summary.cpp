/*
 * Takes a snapshot of the world as plain values and turns such a snapshot into text. summarize
 * only reads: it counts the entities itself and copies the other figures out of their domains.
 * describeWorld takes its figures from the summary alone, so the world may have moved on by the
 * time the text is made.
 */
#include "world/summary.h"

#include <cstdio>

#include "world/world.h"

namespace sim {

WorldSummary summarize(const World& world) {
    WorldSummary s;
    for (const auto& [handle, e] : world.entities.all) {
        // Each entity is counted in exactly one of the two arrays; its kind serves as the index,
        // so it must stay below EntityKindCount.
        auto& counts = e.createdByScript ? s.byScript : s.byWorld;
        ++counts[static_cast<int>(e.kind)];
    }
    s.cameras = world.cameras.live();
    s.activeCameras = world.cameras.active();
    s.renderingScriptCams = world.cameras.renderingScriptCams;
    s.loopedEffects = world.effects.live();
    s.deletesRefused = world.entities.deletesRefused;
    s.camerasRefused = world.cameras.createsRefused;
    s.creationsRefused = world.entities.creationsRefused;
    s.callsOnDeletedHandles = world.handleUse.callsOnDeleted;
    s.keys = world.keys;
    s.pauseMenuActive = world.input.pauseMenuActive;
    // When the player's handle finds no entity, playerWeapon keeps its default 0.
    if (const SimEntity* player = world.entities.find(world.entities.playerPed)) s.playerWeapon = player->weapon;
    s.hours = world.clock.hours;
    s.minutes = world.clock.minutes;
    s.seconds = world.clock.seconds;
    s.timeScaleSent = world.clock.timeScale;
    s.timeScaleRunning = world.clock.runningTimeScale();
    return s;
}

std::string describeWorld(const WorldSummary& s) {
    std::string out = "world";
    for (int k = 0; k < EntityKindCount; ++k) {
        // The first kind follows "world" with a colon, later ones with a semicolon; a plural s is
        // added to the kind's name, and a kind with no entities still shows its zeros.
        out += std::string(k == 0 ? ": " : "; ") + entityKindName(static_cast<EntityKind>(k)) + "s " +
               std::to_string(s.byScript[k]) + " by the script, " + std::to_string(s.byWorld[k]) + " by the world";
    }
    out += "\ncameras: " + std::to_string(s.cameras) + " scripted (" + std::to_string(s.activeCameras) +
           " active), script cameras " + (s.renderingScriptCams ? "rendered" : "not rendered") + "\n";
    out += "effects: " + std::to_string(s.loopedEffects) + " looped\n";
    out += "refused: deletes " + std::to_string(s.deletesRefused) + ", cameras " + std::to_string(s.camerasRefused) +
           ", creations " + std::to_string(s.creationsRefused) + " (model not in memory)\n";
    out += "deleted handles: " + std::to_string(s.callsOnDeletedHandles) + " calls name one\n";
    const KeyEffects& k = s.keys;
    char walked[32];
    // One decimal, so 12.34 reads 12.3; std::to_string would write six.
    std::snprintf(walked, sizeof walked, "%.1f", static_cast<double>(k.walkedDistance));
    out += "keys: pause menu opened " + std::to_string(k.pauseMenuOpened) + " times by a key (now " +
           (s.pauseMenuActive ? "up" : "not up") + "), weapon changed " + std::to_string(k.weaponChanges) +
           " times (now " + weaponName(s.playerWeapon) + "), walked " + std::to_string(k.walkedFrames) + " frames (" +
           walked + " units), vehicles entered " + std::to_string(k.vehiclesEntered) + ", left " +
           std::to_string(k.vehiclesLeft) + ", aircraft steered " + std::to_string(k.steeredFrames) + " frames; " +
           std::to_string(k.keysDisabled) + " disabled by the plug-in\n";
    char clock[96];
    // Zero padding makes 7:5:9 read 07:05:09; a text longer than the buffer would be cut, not
    // overrun it.
    std::snprintf(clock, sizeof clock, "clock: %02d:%02d:%02d, time scale %.2f sent, the game runs at %.2f\n", s.hours,
                  s.minutes, s.seconds, static_cast<double>(s.timeScaleSent), static_cast<double>(s.timeScaleRunning));
    out += clock;
    return out;
}

}  // namespace sim
