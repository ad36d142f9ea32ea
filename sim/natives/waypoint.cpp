#include "world/waypoint.h"

#include "core/host.h"
#include "core/registry.h"

namespace sim {

bool Ground::heightAt(float x, float y, float& height) const {
    bool found = hasGround;
    height = groundHeight;
    for (const GroundPatch& p : patches) {
        const float dx = x - p.x, dy = y - p.y;
        if (dx * dx + dy * dy <= p.radius * p.radius) {
            found = true;
            height = p.height;
        }
    }
    return found;
}

void registerWaypointNatives(Registry& r) {
    r.native<NativeId::IS_WAYPOINT_ACTIVE>([](const Call& c) -> bool { return c.world.waypoint.active; });
    r.native<NativeId::GET_WAYPOINT_BLIP_ENUM_ID>([](const Call&) -> int { return WaypointBlipSprite; });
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
            ++g.probes;
            const float fromZ = z;
            float* out = groundZ;
            float height;
            if (g.heightAt(x, y, height) && height <= fromZ) {
                *out = height;
                return true;
            } else {
                *out = 0.0f;
                return false;
            }
        });

    r.command("waypoint", "waypoint X Y Z: the player sets the map waypoint there; waypoint off: removes it",
              [](Host& h, const std::vector<std::string>& w) {
                  Waypoint& wp = h.world.waypoint;
                  if (w.size() == 2 && w[1] == "off") {
                      wp.active = false;
                      wp.blip = 0;
                      return std::string();
                  }
                  Vec3f p;
                  if (w.size() != 4 || !parseFloat(w[1], p.x) || !parseFloat(w[2], p.y) || !parseFloat(w[3], p.z))
                      return std::string("usage: waypoint X Y Z, or waypoint off");
                  wp.active = true;
                  wp.position = p;
                  wp.blip = wp.nextBlip++;
                  return std::string();
              });
    r.setting("ground-height", "Z|none: height of the flat ground everywhere (default 0), or no ground",
              [](Host& h, const std::string& v) {
                  Ground& g = h.world.ground;
                  if (v == "none") {
                      g.hasGround = false;
                      return std::string();
                  }
                  float z;
                  if (!parseFloat(v, z)) return std::string("expected a height or none");
                  g.hasGround = true;
                  g.groundHeight = z;
                  return std::string();
              });
    r.command("ground", "ground X Y RADIUS HEIGHT: the ground within RADIUS of (X, Y) lies at HEIGHT",
              [](Host& h, const std::vector<std::string>& w) {
                  GroundPatch p{};
                  if (w.size() != 5 || !parseFloat(w[1], p.x) || !parseFloat(w[2], p.y) || !parseFloat(w[3], p.radius) ||
                      !parseFloat(w[4], p.height) || p.radius < 0)
                      return std::string("usage: ground X Y RADIUS HEIGHT");
                  h.world.ground.patches.push_back(p);
                  return std::string();
              });
}

}  // namespace sim
