// Rainbow mode: on the colour beat, new random red, green and blue for the
// title box, the background and the selected text.
#pragma once

#include <cstdint>

void rainbowStep();

// GET_RANDOM_INT_IN_RANGE with 0 and 255.
std::int32_t randomColourComponent();
