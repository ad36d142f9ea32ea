/*
 * Draws numbers from one 64-bit state that next() moves on, so the same seed and order of calls
 * give the same numbers.
 */
#include "world/random.h"


namespace sim {

void Random::seed(std::uint64_t s) { state = s * 0x9E3779B97F4A7C15ull + 0x853C49E6748FEA9Bull; }

// SplitMix64: small, fast and the same on every compiler.
std::uint32_t Random::next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

int Random::intInRange(int min, int max) {
    if (max <= min) return min;
    // Widened to 64 bits because max - min can overflow an int, as from -2000000000 to 2000000000.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(next() % span));
}

float Random::floatInRange(float min, float max) {
    // 24 bits fit a float exactly, so unit stays below 1.
    const float unit = static_cast<float>(next() >> 8) / static_cast<float>(1u << 24);
    return min + (max - min) * unit;
}

}  // namespace sim
