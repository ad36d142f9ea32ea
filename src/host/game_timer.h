// The game timer as the plug-in reads it: GET_GAME_TIMER's milliseconds as
// a 32-bit unsigned count, so that the difference of two readings is right
// across the timer's wrap-around.
#pragma once

#include <cstdint>

#include "host/natives.h"

inline std::uint32_t gameTimer() { return static_cast<std::uint32_t>(GET_GAME_TIMER()); }
