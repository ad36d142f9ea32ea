/*
 * Answers script calls about the waypoint and the ground height from the world each call carries.
 * A script asks for the first blip of the waypoint sprite, then passes that handle on for its
 * coordinates.
 */
#include "world/waypoint.h"

#include "core/host.h"
#include "core/registry.h"

namespace sim {

void registerWaypointNatives(Registry& r) {
    r.native<NativeId::IS_WAYPOINT_ACTIVE>([](const Call& c) -> bool { return c.world.waypoint.active; });
    r.native<NativeId::GET_WAYPOINT_BLIP_ENUM_ID>([](const Call&) -> int { return WaypointBlipSprite; });
    // 0 means no blip, for another sprite or an inactive waypoint.
    r.native<NativeId::GET_FIRST_BLIP_INFO_ID>([](const Call& c, int blipSprite) -> Blip {
        const Waypoint& w = c.world.waypoint;
        return blipSprite == WaypointBlipSprite && w.active ? w.blip : 0;
    });
    r.native<NativeId::GET_BLIP_INFO_ID_COORD>([](const Call& c, Blip blip) -> Vector3 {
        const Waypoint& w = c.world.waypoint;
        if (w.active && blip == w.blip && w.blip != 0)
            return vector3(w.position.x, w.position.y, w.position.z);
        else
            return vector3(0, 0, 0);
    });
    r.native<NativeId::GET_GROUND_Z_FOR_3D_COORD>(
        [](const Call& c, float x, float y, float z, float* groundZ, bool /*ignoreWater*/, bool /*p5*/) -> bool {
            Ground& g = c.world.ground;
            // Counted before any test, so probes that miss count too.
            ++g.probes;
            const float fromZ = z;
            float* out = groundZ;
            float height;
            const SimEntity* player = c.world.entities.find(c.world.entities.playerPed);
            const float dx = player != nullptr ? x - player->position.x : 0.0f;
            const float dy = player != nullptr ? y - player->position.y : 0.0f;
            // With no player both offsets are 0, so the point counts as rendered.
            const bool rendered = dx * dx + dy * dy <= g.renderDistance * g.renderDistance;
            // Ground above the probe is a miss: height 30 from z 20 returns false.
            if (rendered && g.heightAt(x, y, height) && height <= fromZ) {
                *out = height;
                return true;
            } else {
                *out = 0.0f;
                return false;
            }
        });
}

}  // namespace sim
