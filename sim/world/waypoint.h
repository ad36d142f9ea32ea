// The map waypoint with its blip, and the ground under a point.
//
// The ground is flat at groundHeight everywhere (or absent when hasGround is
// clear), raised or lowered inside round patches; the last patch that holds
// a point decides. GET_GROUND_Z_FOR_3D_COORD finds ground when there is some
// at or below the height it probes from, within renderDistance of the
// player's ped (measured over the ground, x and y; the game knows the
// ground only within its render distance); when it finds none it writes
// 0.0, as the game does.
#pragma once

#include <vector>

#include "world/entities.h"

namespace sim {

// The sprite of the waypoint's blip, as GET_WAYPOINT_BLIP_ENUM_ID answers it.
inline constexpr int WaypointBlipSprite = 8;

struct Waypoint {
    bool active = false;
    Vec3f position;
    int blip = 0;      // the blip's handle while active
    int nextBlip = 0x5001;
};

struct GroundPatch {
    float x, y, radius, height;
};

struct Ground {
    bool hasGround = true;
    float groundHeight = 0.0f;
    std::vector<GroundPatch> patches;
    float renderDistance = 400.0f;  // `ground-distance`
    int probes = 0;  // GET_GROUND_Z_FOR_3D_COORD calls

    // The ground height at (x, y); false where there is no ground.
    bool heightAt(float x, float y, float& height) const;
};

}  // namespace sim
