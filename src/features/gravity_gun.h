// The gravity gun: with the pistol, the entity the player aims at (locked
// on, or else under the free-aim reticle) is held
// 5.5 units in front of the gameplay camera, marked by a flare, and thrown
// by firing.
//
// Owns gravityGunOn and the hold: whether one is in progress, the held
// entity and the flare's handle. The "Gravity Gun" row flips gravityGunOn;
// the frame loop runs gravityGunTick once per frame while it is set. Nothing
// is cleaned up while the feature is off: a burning flare and the hold state
// stay as they are until the tick runs again.
#pragma once

#include "host/native_types.h"

extern bool gravityGunOn;  // the feature switch

// The game's pistol ("weapon_pistol"): the only weapon that holds.
inline constexpr Hash PistolWeaponHash = 0x1B06D571;

void gravityGunTick();
