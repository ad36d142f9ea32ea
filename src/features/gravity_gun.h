#pragma once

extern bool gravityGunOn;
void gravityGunTick();
