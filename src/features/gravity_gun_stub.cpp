/*
 * An inert gravity gun; linking it together with gravity_gun.cpp would define both symbols twice.
 */
#include "features/gravity_gun.h"

bool gravityGunOn = false;
void gravityGunTick() {}
