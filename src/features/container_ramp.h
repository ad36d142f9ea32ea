// The container ramp map mod and the teleport to its top.
//
// loadMapMod is the first reaction of the game-options page's chain;
// teleportToRamp runs from its row, in the middle of the page. The plug-in
// keeps nothing of a placed ramp: every container is frozen, turned, given a
// long level-of-detail distance and handed over to the game.
#pragma once

#include <array>

#include "host/native_types.h"

struct RampPlacement {
    float x, y, z;  // position of the container
    float pitch;    // rotation about x, degrees
};

// The 37 containers in the order they are placed, one straight run.
extern const std::array<RampPlacement, 37> RampPlacements;

struct RampPoint {
    float x, y, z;
};
// Where the teleport puts the player: above the first container.
extern const RampPoint RampStart;

// Places the 37 containers of RampPlacements, then posts "YouTube: ~b~Vexlor".
// When the container model has not loaded within the bounded wait, the
// activation places nothing more and posts nothing.
void loadMapMod();
// Places one container, loading its model first; false, placing nothing,
// when the model did not load.
bool placeRampContainer(Hash model, float x, float y, float z, float pitch);
// Moves the player's vehicle, or on foot the character, to RampStart.
void teleportToRamp();
