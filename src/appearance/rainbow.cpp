// Rainbow mode: the frame loop calls rainbowStep on the colour beat while
// rainbowOn is set; it redraws red, green and blue of three slots at random.
#include "appearance/rainbow.h"

#include "appearance/appearance.h"
#include "host/natives.h"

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

// The game's upper bound is exclusive, so 255 itself is never drawn.
std::int32_t randomColourComponent() { return GET_RANDOM_INT_IN_RANGE(0, 255); }
