// Placeholders until the features land; none of them acts.
#include "features/container_ramp.h"
#include "features/entity_helpers.h"
#include "features/escort.h"
#include "features/gravity_gun.h"
#include "features/invisibility.h"
#include "features/massacre.h"
#include "features/top_down_camera.h"
#include "features/world_clock.h"

bool gravityGunOn = false;
bool topDownCameraOn = false;
bool massacreOn = false;

void gravityGunTick() {}
void switchTopDownCamera() {}
void topDownCameraTick() {}
void massacreTick() {}
void startEscort() {}

