// The container ramp map mod and the teleport to its top.
#pragma once

void loadMapMod();
void teleportToRamp();
