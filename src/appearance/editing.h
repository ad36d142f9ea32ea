// The editing rules of the settings pages, run by the page functions right
// after the rows that report them.
//
// They change Appearance and nothing else; a typed value comes from the
// typed-text overlay, which waits frames, so these may suspend the frame
// loop while the user types. Only the settings pages call them.
#pragma once

// "Menu Position": right adds 0.01 while the offset is below 0.68, else
// left subtracts 0.01 while it is above 0.0 (32-bit floats).
void stepMenuPosition(bool right, bool left);

// SetColourPage, after its four rows: the component of editedColourSlot
// chosen by the cursor (1 red, 2 green, 3 blue, 4 alpha) takes a typed
// number (activated), or steps with wrap-around (right, left).
void applyColourEdit(bool activated, bool right, bool left);

// SetFontPage's "Input Index": a typed font number into editedFontSlot.
void typeEditedFont();
