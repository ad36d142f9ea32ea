// The container ramp map mod and the teleport to its top.
//
// loadMapMod is the first reaction of the game-options page's chain;
// teleportToRamp runs from its row, in the middle of the page. The plug-in
// keeps nothing of a placed ramp: every container is frozen, turned, given a
// long level-of-detail distance and handed over to the game.
#pragma once

// Places the 37 containers of the ramp, one straight run, then posts
// "YouTube: ~b~Vexlor". When the container model has not loaded within the
// bounded wait, the activation places nothing more and posts nothing.
void loadMapMod();
// Moves the player's vehicle, or on foot the character, above the first
// container.
void teleportToRamp();
