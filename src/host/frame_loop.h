// The script main and the order of work in each game frame: the top of the
// plug-in, included only by the library entry (dll_main.cpp).
//
// scriptMain never returns: every pass yields one frame, draws the menu
// frame, runs the feature work of the features that are switched on, then
// the menu step with the page catalogue. Waits inside the menu step (typed
// entry, model loading, the escort) suspend all of this.
#pragma once

[[noreturn]] void scriptMain();

// Feature work of one frame: refresh currentVehicle, then massacre mode,
// rainbow mode, gravity gun and top-down camera, each while its switch is on.
void featureTick();
