// The menu's sounds: PLAY_SOUND_FRONTEND with sound id -1 (the game picks
// the slot), from the game's default front-end set unless another is named.
#pragma once

#include "host/natives.h"

inline void playFrontendSound(const char* name, const char* soundSet = "HUD_FRONTEND_DEFAULT_SOUNDSET") {
    PLAY_SOUND_FRONTEND(-1, name, soundSet, false);
}
