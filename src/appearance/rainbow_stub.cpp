/*
 * Steps nothing and answers 0 for every colour component, so results never vary.
 */
#include "appearance/rainbow.h"

void rainbowStep() {}
std::int32_t randomColourComponent() { return 0; }
