// The game's random numbers, from a seeded generator so that every scenario
// is reproducible on every platform.
#pragma once

#include <cstdint>

namespace sim {

struct Random {
    std::uint64_t state = 0x853C49E6748FEA9Bull;

    void seed(std::uint64_t s);
    std::uint32_t next();
    // GET_RANDOM_INT_IN_RANGE: min <= v < max (the game's upper bound is exclusive); min when max <= min.
    int intInRange(int min, int max);
    // GET_RANDOM_FLOAT_IN_RANGE: min <= v <= max.
    float floatInRange(float min, float max);
};

}  // namespace sim
