#include "world/clock.h"

#include <cstdio>


namespace sim {

namespace {
// One game minute passes every 2000 ms, so one clock second every 2000/60 ms.
constexpr double MsPerClockSecond = 2000.0 / 60.0;
}

void Clock::set(int h, int m, int s) {
    hours = ((h % 24) + 24) % 24;
    minutes = ((m % 60) + 60) % 60;
    seconds = ((s % 60) + 60) % 60;
    carryMs = 0;
}

void Clock::advance(std::uint32_t ms) {
    carryMs += ms * static_cast<double>(runningTimeScale());
    while (carryMs >= MsPerClockSecond) {
        carryMs -= MsPerClockSecond;
        if (++seconds == 60) {
            seconds = 0;
            if (++minutes == 60) {
                minutes = 0;
                hours = (hours + 1) % 24;
            }
        }
    }
}

}  // namespace sim
