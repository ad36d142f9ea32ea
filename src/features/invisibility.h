// "Unsichtbar": flips the visibility of the player's character.
//
// Keeps nothing: the game's own visibility of the character is read each
// time, so the page's indicator and this toggle follow changes made by
// anything else. A reaction of the game-options page's chain.
#pragma once

void toggleInvisibility();
