// Rainbow mode: the frame loop calls rainbowStep on the colour beat while
// rainbowOn is set; it redraws red, green and blue of three slots at random.
#include "appearance/rainbow.h"

#include "appearance/appearance.h"
#include "host/game_timer.h"
#include "host/natives.h"

std::uint32_t colourBeat = 0;

namespace {
constexpr std::uint32_t ColourBeatMs = 1800;

// The test is on the time elapsed since the beat in 32-bit unsigned
// arithmetic (less than half the range: reached), so a beat set just before
// the timer wraps is not due again at once after it. A beat of 0 is the one
// left at load: due at once, whatever the timer reads.
bool beatDue(std::uint32_t now) { return colourBeat == 0 || now - colourBeat < 0x80000000u; }

// The game's upper bound is exclusive, so 255 itself is never drawn.
std::int32_t randomColourComponent() { return GET_RANDOM_INT_IN_RANGE(0, 255); }
}  // namespace

bool colourBeatDue() { return beatDue(gameTimer()); }

void advanceColourBeat() {
    if (beatDue(gameTimer())) colourBeat = gameTimer() + ColourBeatMs;
}

// Nine draws, in this order; the alphas and the other five slots keep theirs.
void rainbowStep() {
    ColourSlot* const slots[] = {&appearance.titleBoxColour, &appearance.backgroundColour,
                                 &appearance.selectedTextColour};
    for (ColourSlot* slot : slots) {
        slot->red = randomColourComponent();
        slot->green = randomColourComponent();
        slot->blue = randomColourComponent();
    }
}
