// "Unsichtbar": flips the visibility of the player's character.
#pragma once

void toggleInvisibility();
