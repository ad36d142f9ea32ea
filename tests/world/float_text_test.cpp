// The WebAssembly build writes the trace's floats and the game's number
// labels with the own exact arithmetic of world/float_text.h (its standard
// library has no floating-point std::to_chars). Here, where the standard
// library has it, the own functions must write the very characters it does,
// or the traces of the page and of the native build would differ.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "world/float_text.h"

namespace {

float floatOfBits(std::uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

std::string ownShortest(float v) {
    char text[64];
    return std::string(text, sim::floattext::shortest(text, text + sizeof text, v));
}

std::string libraryShortest(float v) {
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
}

std::string ownFixed(double v, int decimals) {
    char text[400];
    return std::string(text, sim::floattext::fixed(text, text + sizeof text, v, decimals));
}

std::string libraryFixed(double v, int decimals) {
    char text[400];
    return std::string(text, std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, decimals).ptr);
}

// The floats where shortest texts turn: powers of two (a nearer lower
// neighbour), the ends of the subnormals and of the range, values the menu
// and the trace write, and numbers whose shortest text switches between
// fixed and scientific notation.
std::vector<float> edgeFloats() {
    std::vector<float> v = {0.0f, -0.0f, 1.0f, -1.0f, 0.1f, 0.16f, 0.5f, 1920.0f, 1080.0f, 0.0165f, 0.035f,
                            1e-5f, 1e-4f, 1e-3f, 123456.0f, 1234567.0f, 12345678.0f, 123456792.0f, 1e15f,
                            1e16f, 1e17f, 3.4028235e38f, 1.1754944e-38f, 1.4e-45f, 16777216.0f, 16777217.0f,
                            std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::min(), std::nextafter(1.0f, 0.0f),
                            std::nextafter(1.0f, 2.0f)};
    for (int e = -149; e <= 127; ++e) {
        const float p = std::ldexp(1.0f, e);
        v.insert(v.end(), {p, std::nextafter(p, 0.0f), std::nextafter(p, std::numeric_limits<float>::infinity())});
    }
    for (double p = 1e-45; p < 1e38; p *= 10) v.insert(v.end(), {static_cast<float>(p), static_cast<float>(-p)});
    return v;
}

TEST(FloatText, ShortestIsTheStandardLibrarysText) {
    for (const float f : edgeFloats()) ASSERT_EQ(ownShortest(f), libraryShortest(f)) << "bits " << std::hexfloat << f;
    std::mt19937 random(20270103);
    for (int n = 0; n < 300000; ++n) {
        const float f = floatOfBits(static_cast<std::uint32_t>(random()));
        if (!std::isfinite(f)) continue;
        ASSERT_EQ(ownShortest(f), libraryShortest(f)) << "bits " << std::hexfloat << f;
    }
}

TEST(FloatText, FixedIsTheStandardLibrarysTextForEveryCountOfDecimals) {
    std::vector<float> values = edgeFloats();
    // Halves at each count of decimals: ties that round to even, or not,
    // where the float is not quite the half it looks like.
    for (const float f : {0.5f, 1.5f, 2.5f, 0.125f, 0.375f, 0.05f, 0.15f, 0.25f, 2.675f, 1.005f, 999.5f, 9.95f,
                          0.0000000005f, 4294967296.5f})
        values.insert(values.end(), {f, -f});
    std::mt19937 random(31);
    std::uniform_real_distribution<float> menuRange(-300.0f, 300.0f);
    for (int n = 0; n < 20000; ++n) values.push_back(menuRange(random));
    for (int n = 0; n < 20000; ++n) {
        const float f = floatOfBits(static_cast<std::uint32_t>(random()));
        if (std::isfinite(f)) values.push_back(f);
    }
    for (const float f : values)
        for (int decimals = 0; decimals <= 9; ++decimals)
            ASSERT_EQ(ownFixed(f, decimals), libraryFixed(f, decimals))
                << std::hexfloat << f << " with " << decimals << " decimals";
}

TEST(FloatText, NonFiniteValuesAndACutRoom) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (const float f : {nan, -nan, inf, -inf}) {
        EXPECT_EQ(ownShortest(f), libraryShortest(f));
        EXPECT_EQ(ownFixed(f, 2), libraryFixed(f, 2));
    }
    // A room too small for the text gets as much of it as fits, never more.
    char text[8] = {'#', '#', '#', '#', '#', '#', '#', '#'};
    const char* end = sim::floattext::fixed(text, text + 4, 123456.0, 2);
    const std::string written(static_cast<const char*>(text), end);
    EXPECT_EQ(written, "1234");
    EXPECT_EQ(text[4], '#');
}

}  // namespace
