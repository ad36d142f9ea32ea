#include "world/clock.h"

#include <cstdio>

#include "core/host.h"
#include "core/registry.h"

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
    carryMs += ms * static_cast<double>(timeScale);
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

void registerClockNatives(Registry& r) {
    r.native<NativeId::GET_CLOCK_HOURS>([](const Call& c) -> int { return c.world.clock.hours; });
    r.native<NativeId::NETWORK_OVERRIDE_CLOCK_TIME>([](const Call& c, int hours, int minutes, int seconds) {
        c.world.clock.set(hours, minutes, seconds);
        ++c.world.clock.overrides;
    });
    r.native<NativeId::SET_TIME_SCALE>([](const Call& c, float timeScale) { c.world.clock.timeScale = timeScale; });
    r.setting("clock", "the game's clock of day as H:MM or H:MM:SS", [](Host& h, const std::string& v) {
        int hh = 0, mm = 0, ss = 0;
        char extra = 0;
        const int n = std::sscanf(v.c_str(), "%d:%d:%d%c", &hh, &mm, &ss, &extra);
        if (n < 2 || n > 3 || hh < 0 || hh > 23 || mm < 0 || mm > 59 || ss < 0 || ss > 59)
            return std::string("expected H:MM or H:MM:SS");
        h.world.clock.set(hh, mm, ss);
        return std::string();
    });
}

}  // namespace sim
