// Placeholders until the features land; none of them acts.
#include "features/container_ramp.h"
#include "features/entity_helpers.h"
#include "features/escort.h"
#include "features/gravity_gun.h"
#include "features/invisibility.h"
#include "features/massacre.h"
#include "features/top_down_camera.h"
#include "features/world_clock.h"

bool massacreOn = false;

void massacreTick() {}
void startEscort() {}

