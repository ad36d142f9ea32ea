// The editing rules of the settings pages: each changes the Appearance value
// it is handed and nothing else. The pages call them right after the rows
// that report them, with the value the page edits and, for a typed change,
// the number the user typed (the pages run the typed-text overlay).
#pragma once

#include <cstdint>

#include "appearance/appearance.h"

// "Menu Position": right adds 0.01 while the offset is below 0.68, else
// left subtracts 0.01 while it is above 0.0 (32-bit floats).
void stepMenuPosition(float& offset, bool right, bool left);

// A colour component takes a typed number from 0 to 255; anything else
// (read as unsigned) shows an error subtitle and changes nothing.
void typeColourComponent(std::int32_t& component, std::int32_t typed);

// A colour component steps by one with wrap-around: right, else left.
void stepColourComponent(std::int32_t& component, bool right, bool left);

// The font goes into the slot being edited; no slot chosen, no change.
void storeFont(FontSlot* slot, FontSlot font);
