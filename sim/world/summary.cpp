#include "world/summary.h"

#include "world/world.h"

namespace sim {

WorldSummary summarize(const World& world) {
    WorldSummary s;
    for (const auto& [handle, e] : world.entities.all) {
        if (!e.exists) continue;
        auto& counts = e.createdByScript ? s.byScript : s.byWorld;
        ++counts[static_cast<int>(e.kind)];
    }
    s.cameras = world.cameras.live();
    s.activeCameras = world.cameras.active();
    s.renderingScriptCams = world.cameras.renderingScriptCams;
    s.loopedEffects = world.effects.live();
    s.deletesRefused = world.entities.deletesRefused;
    s.camerasRefused = world.cameras.createsRefused;
    s.callsOnDeletedHandles = world.handleUse.callsOnDeleted;
    return s;
}

std::string describeWorld(const WorldSummary& s) {
    std::string out = "world";
    for (int k = 0; k < EntityKindCount; ++k) {
        out += std::string(k == 0 ? ": " : "; ") + entityKindName(static_cast<EntityKind>(k)) + "s " +
               std::to_string(s.byScript[k]) + " by the script, " + std::to_string(s.byWorld[k]) + " by the world";
    }
    out += "\ncameras: " + std::to_string(s.cameras) + " scripted (" + std::to_string(s.activeCameras) +
           " active), script cameras " + (s.renderingScriptCams ? "rendered" : "not rendered") + "\n";
    out += "effects: " + std::to_string(s.loopedEffects) + " looped\n";
    out += "refused: deletes " + std::to_string(s.deletesRefused) + ", cameras " + std::to_string(s.camerasRefused) + "\n";
    out += "deleted handles: " + std::to_string(s.callsOnDeletedHandles) + " calls name one\n";
    return out;
}

}  // namespace sim
