// The game's clock of day: hours, minutes and seconds of game time, which
// runs at 2 s of real game time per game minute (scaled by the time scale).
#pragma once

#include <cstdint>

namespace sim {


struct Clock {
    int hours = 12, minutes = 0, seconds = 0;
    float timeScale = 1.0f;      // SET_TIME_SCALE
    double carryMs = 0;          // game milliseconds not yet turned into clock seconds
    int overrides = 0;           // NETWORK_OVERRIDE_CLOCK_TIME calls so far

    void set(int h, int m, int s);
    void advance(std::uint32_t ms);
};

}  // namespace sim
