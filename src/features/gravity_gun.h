// The gravity gun: holds the aimed entity in front of the camera, throws it on firing.
#pragma once

extern bool gravityGunOn;
void gravityGunTick();
