// Exact decimal arithmetic for floats as text (float_text.h). A binary
// float is m * 2^e; with e below 0 that is m * 5^-e / 10^-e, so its exact
// decimal digits are those of a whole number. The numbers here are such
// whole numbers, as strings of decimal digits, most significant first, all
// of one scale.
#include "world/float_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace sim::floattext {

namespace {

using Digits = std::string;

Digits digitsOf(std::uint64_t n) {
    Digits d;
    do {
        d.insert(d.begin(), static_cast<char>('0' + n % 10));
        n /= 10;
    } while (n != 0);
    return d;
}

void multiply(Digits& d, std::uint32_t by) {
    std::uint64_t carry = 0;
    for (std::size_t n = d.size(); n-- > 0;) {
        const std::uint64_t v = static_cast<std::uint64_t>(d[n] - '0') * by + carry;
        d[n] = static_cast<char>('0' + v % 10);
        carry = v / 10;
    }
    while (carry != 0) {
        d.insert(d.begin(), static_cast<char>('0' + carry % 10));
        carry /= 10;
    }
}

// d times base^count, in steps that keep each factor below 2^30.
void multiplyPower(Digits& d, std::uint32_t base, int count) {
    const int step = base == 2 ? 29 : 13;  // 2^29, 5^13
    std::uint32_t full = 1;
    for (int n = 0; n < step; ++n) full *= base;
    for (; count >= step; count -= step) multiply(d, full);
    std::uint32_t rest = 1;
    for (int n = 0; n < count; ++n) rest *= base;
    if (rest != 1) multiply(d, rest);
}

// m * 2^e as digits of the scale 10^scale: (m * 2^e) * 10^scale, with scale = max(0, -e).
Digits scaled(std::uint64_t m, int e) {
    Digits d = digitsOf(m);
    if (e >= 0)
        multiplyPower(d, 2, e);
    else
        multiplyPower(d, 5, -e);
    return d;
}

void padTo(Digits& d, std::size_t length) {
    if (d.size() < length) d.insert(0, length - d.size(), '0');
}

// Adds one at position `at` (an index into d) of a number with room above it.
void incrementAt(Digits& d, std::size_t at) {
    for (std::size_t n = at + 1; n-- > 0;) {
        if (d[n] != '9') {
            ++d[n];
            return;
        }
        d[n] = '0';
    }
}

// How the digits from `from` on compare with one half of a unit at from - 1: -1, 0 or 1.
int againstHalf(const Digits& d, std::size_t from) {
    if (from >= d.size()) return -1;
    if (d[from] != '5') return d[from] > '5' ? 1 : -1;
    for (std::size_t n = from + 1; n < d.size(); ++n)
        if (d[n] != '0') return 1;
    return 0;
}

// Writes `text` into [first, last), cut at last.
char* put(char* first, char* last, const std::string& text) {
    const std::size_t room = static_cast<std::size_t>(last - first);
    const std::size_t n = std::min(room, text.size());
    std::memcpy(first, text.data(), n);
    return first + n;
}

bool special(double value, std::string& text) {
    if (std::isnan(value)) {
        text = std::signbit(value) ? "-nan" : "nan";
        return true;
    }
    if (std::isinf(value)) {
        text = value < 0 ? "-inf" : "inf";
        return true;
    }
    return false;
}

}  // namespace

char* shortest(char* first, char* last, float value) {
    std::string text;
    if (special(value, text)) return put(first, last, text);
    if (std::signbit(value)) text = "-";
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const std::uint32_t fraction = bits & 0x7FFFFFu;
    const int exponent = static_cast<int>((bits >> 23) & 0xFFu);
    if (fraction == 0 && exponent == 0) return put(first, last, text + "0");
    const std::uint64_t m = exponent == 0 ? fraction : (fraction | 0x800000u);
    const int e = (exponent == 0 ? -149 : exponent - 150) - 2;
    // The value and the midpoints to its neighbours, in quarters of its unit:
    // below a power of two the lower neighbour is half as far.
    Digits exact = scaled(4 * m, e);
    Digits high = scaled(4 * m + 2, e);
    Digits low = scaled(fraction == 0 && exponent > 1 ? 4 * m - 1 : 4 * m - 2, e);
    const int scale = std::max(0, -e);
    // A midpoint reads back as the float with the even mantissa.
    const bool boundsIn = m % 2 == 0;
    const std::size_t length = high.size() + 1;  // a leading zero: room for a carry
    padTo(exact, length);
    padTo(high, length);
    padTo(low, length);
    const auto inside = [&](const Digits& d) {
        return (boundsIn ? d >= low : d > low) && (boundsIn ? d <= high : d < high);
    };
    const std::size_t lead = exact.find_first_not_of('0');
    Digits chosen = exact;
    for (std::size_t cut = lead + 1; cut < length; ++cut) {
        Digits down = exact;
        std::fill(down.begin() + static_cast<std::ptrdiff_t>(cut), down.end(), '0');
        Digits up = down;
        incrementAt(up, cut - 1);
        const int half = againstHalf(exact, cut);
        const bool roundUp = half > 0 || (half == 0 && (down[cut - 1] - '0') % 2 == 1);
        const Digits& nearer = roundUp ? up : down;
        const Digits& farther = roundUp ? down : up;
        if (inside(nearer)) {
            chosen = nearer;
            break;
        }
        if (inside(farther)) {
            chosen = farther;
            break;
        }
    }
    // chosen * 10^-scale as significant digits times a power of ten.
    const std::size_t first_ = chosen.find_first_not_of('0');
    const std::size_t end = chosen.find_last_not_of('0') + 1;
    const std::string digits = chosen.substr(first_, end - first_);
    const int power = static_cast<int>(chosen.size() - end) - scale;  // value = digits * 10^power
    const int count = static_cast<int>(digits.size());

    const int exponent10 = count - 1 + power;
    std::string scientific = digits.substr(0, 1);
    if (count > 1) scientific += "." + digits.substr(1);
    const int magnitude = exponent10 < 0 ? -exponent10 : exponent10;
    scientific += exponent10 < 0 ? "e-" : "e+";
    if (magnitude < 10) scientific += '0';
    scientific += std::to_string(magnitude);

    std::string fixedText;
    if (power >= 0) {
        // A whole number in fixed notation shows all its digits as they
        // are, as the standard library's does, not the shortest ones
        // padded with zeros: 123456792, not 123456790. It has as many.
        fixedText = exact.substr(0, exact.size() - static_cast<std::size_t>(scale));
        fixedText.erase(0, fixedText.find_first_not_of('0'));
    } else if (count + power > 0) {
        const auto point = static_cast<std::size_t>(count + power);
        fixedText = digits.substr(0, point) + "." + digits.substr(point);
    } else {
        fixedText = "0." + std::string(static_cast<std::size_t>(-(count + power)), '0') + digits;
    }
    text += fixedText.size() <= scientific.size() ? fixedText : scientific;
    return put(first, last, text);
}

char* fixed(char* first, char* last, double value, int decimals) {
    std::string text;
    if (special(value, text)) return put(first, last, text);
    decimals = std::clamp(decimals, 0, 9);
    if (std::signbit(value)) text = "-";
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const std::uint64_t fraction = bits & 0xFFFFFFFFFFFFFull;
    const int exponent = static_cast<int>((bits >> 52) & 0x7FFu);
    const std::uint64_t m = exponent == 0 ? fraction : (fraction | (1ull << 52));
    const int e = exponent == 0 ? -1074 : exponent - 1075;
    Digits d = scaled(m, e);
    const int scale = std::max(0, -e);
    // d * 10^-scale rounded to `decimals` places, half to even, as a whole
    // number of 10^-decimals.
    if (scale > decimals) {
        const auto cut = static_cast<std::size_t>(scale - decimals);
        padTo(d, cut + 1);
        const std::size_t keep = d.size() - cut;
        const int half = againstHalf(d, keep);
        Digits kept = "0" + d.substr(0, keep);
        if (half > 0 || (half == 0 && (kept.back() - '0') % 2 == 1)) incrementAt(kept, kept.size() - 1);
        d = kept;
    } else {
        d += std::string(static_cast<std::size_t>(decimals - scale), '0');
    }
    padTo(d, static_cast<std::size_t>(decimals) + 1);
    std::string whole = d.substr(0, d.size() - static_cast<std::size_t>(decimals));
    const std::size_t nonZero = whole.find_first_not_of('0');
    whole = nonZero == std::string::npos ? "0" : whole.substr(nonZero);
    text += whole;
    if (decimals > 0) text += "." + d.substr(d.size() - static_cast<std::size_t>(decimals));
    return put(first, last, text);
}

}  // namespace sim::floattext
