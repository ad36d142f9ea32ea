#include "features/invisibility.h"

#include "host/natives.h"

// The game holds the visibility; it is read afresh, so a change made by
// anything else is flipped from what the game shows now.
void toggleInvisibility() {
    if (IS_ENTITY_VISIBLE(PLAYER_PED_ID())) SET_ENTITY_VISIBLE(PLAYER_PED_ID(), false, false);
    else SET_ENTITY_VISIBLE(PLAYER_PED_ID(), true, false);
}
