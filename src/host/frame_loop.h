// The script main and the order of work in each game frame.
//
// Owns currentVehicle and colourBeat. scriptMain never returns: every pass
// yields one frame, draws the menu frame, runs the feature work of the
// features that are switched on, then the menu step. Waits inside the menu
// step (typed entry, model loading, the escort) suspend all of this.
#pragma once

#include <cstdint>

#include "host/native_types.h"

extern Vehicle currentVehicle;      // vehicle of the player's character, refreshed by featureTick
extern std::uint32_t colourBeat;    // game timer value from which rainbow mode may change colours

[[noreturn]] void scriptMain();

// Feature work of one frame: refresh currentVehicle, then massacre mode,
// rainbow mode, gravity gun and top-down camera, each while its switch is on.
void featureTick();

// The menu step's last step on every frame that begins with the menu open:
// once the beat is due (the game timer has reached it, compared across the
// timer's wrap-around), move it 1800 ms past the game timer.
void advanceColourBeat();
