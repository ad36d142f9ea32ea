// The gravity gun: with the pistol, the entity the player aims at is held
// 5.5 units in front of the gameplay camera, marked by a flare, and thrown
// by firing.
//
// Owns the globals below. The "Gravity Gun" row flips gravityGunOn; the
// frame loop runs gravityGunTick once per frame while it is set. Nothing is
// cleaned up while the feature is off: a burning flare and the hold state
// stay as they are until the tick runs again.
#pragma once

#include "host/native_types.h"

extern bool gravityGunOn;    // the feature switch
extern bool holdingEntity;   // a hold is in progress; the target is not read again meanwhile
extern Entity heldEntity;    // the target the game wrote, held while holdingEntity is set
extern int flareEffect;      // the looped flare's handle; kept after removal (the game's test decides)

// The game's pistol ("weapon_pistol"): the only weapon that holds.
inline constexpr Hash PistolWeaponHash = 0x1B06D571;

// The point 5.5 units from the gameplay camera along its view, this frame.
Vector3 gravityHoldPoint();
void gravityGunTick();
