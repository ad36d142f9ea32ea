/*
 * The tick refreshes the current vehicle before the push picks its target; handle 0 falls back to
 * the player's ped.
 */
#include "new_feature.h"

#include "features/entity_helpers.h"
#include "host/natives.h"

bool newFeatureOn = false;

void newFeatureTick() {
    const Entity pushed = currentVehicle != 0 ? currentVehicle : PLAYER_PED_ID();
    applyForce(pushed, {0.0f, 0.0f, 0.5f}, {0.0f, 0.0f, 0.0f}, 0);
}

void exampleFeatureTick() {
    refreshCurrentVehicle();
    if (newFeatureOn) newFeatureTick();
}
