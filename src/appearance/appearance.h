// Appearance: the look of the menu. Eight colours, four fonts, three
// centring switches, a horizontal offset and the rainbow switch, with the
// defaults the menu starts with at load. The frame drawing, the rows and the
// typed-text overlay read it every frame; the settings pages change it.
#pragma once

#include <cstdint>

struct ColourSlot {
    std::int32_t red, green, blue, alpha;  // each 0 to 255
};

using FontSlot = std::int32_t;  // a font id of the game

struct Appearance {
    ColourSlot titleBoxColour;      // title box; tints the scroll sprite and the typed-text box
    ColourSlot backgroundColour;    // behind the rows and the footer
    ColourSlot titleTextColour;     // page title
    ColourSlot optionTextColour;    // labels of rows that are not selected
    ColourSlot selectedTextColour;  // label of the selected row
    ColourSlot breakColour;         // break rows
    ColourSlot counterColour;       // row counter in the footer
    ColourSlot selectionBoxColour;  // selection box
    FontSlot titleFont;             // page title
    FontSlot optionFont;            // rows that are not selected
    FontSlot selectedFont;          // selected row (2 or 7 also change the link suffix)
    FontSlot breakFont;             // break rows
    std::uint8_t centreTitle;       // title on the centre line
    std::uint8_t centreOptions;     // row labels on the centre line
    std::uint8_t centreBreaks;      // break labels on the centre line
    float menuOffsetX;              // added to every x of the menu
    std::uint8_t rainbowOn;         // rainbow mode
    ColourSlot* editedColourSlot;   // slot SetColourPage edits; chosen on ColoursPage
    FontSlot* editedFontSlot;       // slot SetFontPage sets; chosen on FontsPage
};

extern Appearance appearance;
