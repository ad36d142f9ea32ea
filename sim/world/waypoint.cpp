/*
 * Answers ground height by letting round patches override a flat base level.
 */
#include "world/waypoint.h"


namespace sim {

bool Ground::heightAt(float x, float y, float& height) const {
    bool found = hasGround;
    height = groundHeight;
    for (const GroundPatch& p : patches) {
        const float dx = x - p.x, dy = y - p.y;
        // Squares compared, no root needed; the rim itself is inside.
        if (dx * dx + dy * dy <= p.radius * p.radius) {
            found = true;
            height = p.height;
        }
    }
    return found;
}

}  // namespace sim
