/*
 * Gives massacreOn, initially false, and an empty massacreTick, so featureTick links and calling
 * the tick has no effect.
 */
#include "features/massacre.h"

bool massacreOn = false;
void massacreTick() {}
