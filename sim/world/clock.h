// The game's clock of day: hours, minutes and seconds of game time, which
// runs at 2 s of real game time per game minute (scaled by the time scale).
//
// SET_TIME_SCALE takes any number and the world keeps it (timeScale), but
// the game runs at most at 1, its documented maximum (runningTimeScale).
#pragma once

#include <cstdint>

namespace sim {


inline constexpr float MaxTimeScale = 1.0f;

struct Clock {
    int hours = 12, minutes = 0, seconds = 0;
    float timeScale = 1.0f;      // SET_TIME_SCALE, as sent
    double carryMs = 0;          // game milliseconds not yet turned into clock seconds
    int overrides = 0;           // NETWORK_OVERRIDE_CLOCK_TIME calls so far

    // The time scale the game runs at: what was sent, at most 1.
    float runningTimeScale() const { return timeScale > MaxTimeScale ? MaxTimeScale : timeScale; }
    void set(int h, int m, int s);
    void advance(std::uint32_t ms);
};

}  // namespace sim
