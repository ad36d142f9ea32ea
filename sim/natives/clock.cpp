/*
 * Reads and changes the world's clock; every time override is counted, even one that sets the same
 * time again, and the time scale is stored as given.
 */
#include "world/clock.h"

#include "core/host.h"
#include "core/registry.h"

namespace sim {

void registerClockNatives(Registry& r) {
    r.native<NativeId::GET_CLOCK_HOURS>([](const Call& c) -> int { return c.world.clock.hours; });
    r.native<NativeId::NETWORK_OVERRIDE_CLOCK_TIME>([](const Call& c, int hours, int minutes, int seconds) {
        c.world.clock.set(hours, minutes, seconds);
        ++c.world.clock.overrides;
    });
    r.native<NativeId::SET_TIME_SCALE>([](const Call& c, float timeScale) { c.world.clock.timeScale = timeScale; });
}

}  // namespace sim
