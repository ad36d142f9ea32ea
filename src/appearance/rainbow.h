// Rainbow mode: on the colour beat, new random red, green and blue for the
// title box, the background and the selected text.
//
// featureTick runs rainbowStep while Appearance::rainbowOn is set and the
// game timer has reached colourBeat; it never moves the beat itself (the
// menu step does, at the end of every open frame). Alphas and the other
// five colour slots are left alone.
#pragma once

#include <cstdint>

void rainbowStep();

// GET_RANDOM_INT_IN_RANGE with 0 and 255.
std::int32_t randomColourComponent();
