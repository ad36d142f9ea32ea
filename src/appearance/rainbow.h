// Rainbow mode and its colour beat: on the beat, new random red, green and
// blue for the title box, the background and the selected text.
//
// Owns colourBeat. featureTick runs rainbowStep while Appearance::rainbowOn
// is set and colourBeatDue; it never moves the beat itself (the menu step
// does, with advanceColourBeat at the end of every open frame). Alphas and
// the other five colour slots are left alone.
#pragma once

#include <cstdint>

// Game timer value from which rainbow mode may change colours; 0 at load.
extern std::uint32_t colourBeat;

// The beat is due once the game timer has reached it, compared across the
// timer's wrap-around; the beat of 0 left at load is due at once.
bool colourBeatDue();

// Once the beat is due, moves it 1800 ms past the game timer.
void advanceColourBeat();

// Nine draws of GET_RANDOM_INT_IN_RANGE(0, 255): red, green and blue of the
// title box, the background and the selected text, in this order.
void rainbowStep();
