/*
 * Defines the shared appearance with every field zero or null.
 */
#include "appearance/appearance.h"

Appearance appearance{};
