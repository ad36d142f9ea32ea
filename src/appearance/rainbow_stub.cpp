#include "appearance/rainbow.h"

void rainbowStep() {}
