/*
 * Turns single words into numbers, switches and codes, checking the form by hand before any
 * conversion. The digit scan returns the index where a run ends, so a caller recognises an empty
 * run by its unchanged start and trailing text by an end short of the size. Each result is written
 * to the caller only after the last check has passed.
 */
#include "scenario/parse.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "world/entities.h"

namespace sim {

namespace {
bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

// The digits from `at` on; where they end.
std::size_t digitsFrom(const std::string& text, std::size_t at) {
    while (at < text.size() && isDigit(text[at])) ++at;
    return at;
}

std::size_t afterSign(const std::string& text) { return !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0; }

int hexDigit(char ch) {
    if (isDigit(ch)) return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}
}  // namespace

bool parseInt(const std::string& text, long long& out) {
    const std::size_t from = afterSign(text);
    // The first test refuses an empty text or a lone sign, for which the digit scan would also end
    // at the size.
    if (from == text.size() || digitsFrom(text, from) != text.size()) return false;
    // strtoll leaves errno alone on success, so an old ERANGE would make a good number fail.
    errno = 0;
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE) return false;
    out = v;
    return true;
}

bool parseIntIn(const std::string& text, long long low, long long high, long long& out) {
    long long v;
    if (!parseInt(text, v) || v < low || v > high) return false;
    out = v;
    return true;
}

bool parseFloat(const std::string& text, float& out) {
    // The form is checked first: strtof would also take hex, "nan", "inf" and leading spaces.
    const std::size_t from = afterSign(text);
    const std::size_t whole = digitsFrom(text, from);
    std::size_t at = whole;
    bool digits = whole > from;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fraction = digitsFrom(text, at + 1);
        // Digits on one side of the point are enough: "5." and ".5" pass, "." does not.
        digits = digits || fraction > at + 1;
        at = fraction;
    }
    if (!digits) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        // In "1e-5" the e is at 1, the sign moves the exponent's start to 3 and the scan ends at
        // 4; "1e" and "1e-" end where they start and fail.
        const std::size_t exponent = at + 1 + afterSign(text.substr(at + 1));
        at = digitsFrom(text, exponent);
        if (at == exponent) return false;
    }
    if (at != text.size()) return false;
    const float v = std::strtof(text.c_str(), nullptr);
    // A number too large, such as 1e99, comes back infinite and is refused; one too small passes
    // as zero or close to it.
    if (!std::isfinite(v)) return false;
    out = v;
    return true;
}

bool parseSize(const std::string& text, long long& width, long long& height) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    // The split is at the first x, so "1x2x3" leaves "2x3" as the height, which parseInt refuses.
    const std::string w = text.substr(0, x), h = text.substr(x + 1);
    long long a, b;
    // Digits only: no sign on either side.
    if (w.empty() || h.empty() || !isDigit(w[0]) || !isDigit(h[0]) || !parseInt(w, a) || !parseInt(h, b)) return false;
    width = a;
    height = b;
    return true;
}

bool parseCode(const std::string& text, std::uint32_t& out) {
    long long n;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        // Ten characters are 0x and eight digits, a full 32 bits; leading zeros count towards the
        // limit too.
        if (text.size() > 10) return false;
        n = 0;
        for (std::size_t at = 2; at < text.size(); ++at) {
            const int digit = hexDigit(text[at]);
            if (digit < 0) return false;
            n = n * 16 + digit;
        }
    } else if (text.empty() || !isDigit(text[0]) || !parseIntIn(text, 0, 0xFFFFFFFFll, n)) {
        return false;
    }
    out = static_cast<std::uint32_t>(n);
    return true;
}

bool parseBool(const std::string& text, bool& out) {
    if (text == "1" || text == "on" || text == "true" || text == "yes") {
        out = true;
        return true;
    }
    if (text == "0" || text == "off" || text == "false" || text == "no") {
        out = false;
        return true;
    }
    return false;
}

bool parseModel(const std::string& text, std::uint32_t& out) {
    if (text.empty()) return false;
    // The first character decides: "3abc" is a malformed code, never a name to hash.
    if (isDigit(text[0])) return parseCode(text, out);
    out = gameHash(text);
    return true;
}

}  // namespace sim
