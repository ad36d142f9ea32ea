#include "appearance/appearance.h"

Appearance appearance{
    /* titleBoxColour */ {167, 23, 172, 255},
    /* backgroundColour */ {20, 20, 20, 200},
    /* titleTextColour */ {255, 255, 255, 255},
    /* optionTextColour */ {255, 255, 255, 255},
    /* selectedTextColour */ {255, 255, 255, 255},
    /* breakColour */ {255, 255, 255, 240},
    /* counterColour */ {255, 255, 255, 255},
    /* selectionBoxColour */ {255, 255, 255, 140},
    /* titleFont */ 7,
    /* optionFont */ 4,
    /* selectedFont */ 4,
    /* breakFont */ 1,
    /* centreTitle */ 1,
    /* centreOptions */ 0,
    /* centreBreaks */ 1,
    /* menuOffsetX */ 0.0f,
    /* rainbowOn */ 0,
    /* editedColourSlot */ nullptr,
    /* editedFontSlot */ nullptr,
};
