#include "features/world_clock.h"

#include <cstdint>

#include "host/natives.h"

float timeScale = 1.0f;

namespace {
// The step is the 32-bit float nearest to 0.1; all the arithmetic stays in
// 32-bit floats, so from 1.0 ten steps up give 2.0000002 and ten steps down
// -7.45e-8: a bound is passed by less than one step and then holds.
constexpr float TimeScaleStep = 0.1f;
// The compilers' builtin behind std::bit_cast, which the web build's libc++ 13 lacks.
static_assert(__builtin_bit_cast(std::uint32_t, TimeScaleStep) == 0x3DCCCCCDu, "the step is the float nearest to 0.1");
constexpr float TimeScaleMax = 2.0f;
constexpr float TimeScaleMin = 0.0f;
}  // namespace

// h + 1 wraps 23 to 0, h - 1 wraps 0 to 23; minutes and seconds become 0.
void stepClockHour(int h, int direction) {
    int hour;
    if (direction > 0) hour = h + 1 == 24 ? 0 : h + 1;
    else hour = h - 1 == -1 ? 23 : h - 1;
    NETWORK_OVERRIDE_CLOCK_TIME(hour, 0, 0);
}

// The value is sent on every step, also when a bound left it unchanged.
void stepTimeScale(int direction) {
    if (direction > 0) {
        if (!(timeScale >= TimeScaleMax)) timeScale += TimeScaleStep;
    } else {
        if (timeScale > TimeScaleMin) timeScale -= TimeScaleStep;
    }
    SET_TIME_SCALE(timeScale);
}
