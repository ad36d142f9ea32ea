// The game's string natives the plug-in uses: STRING_TO_INT, answered as
// `set string-to-int` chooses (world/strings.h).
//
// true-on-success (the default), as the game's documentation describes it:
//
//   text                                  answer   out-value
//   null, "" (empty), longer than 63      false    -999
//   anything else                         true     strtol(text, 0, 10) in a 32-bit long:
//                                                  "120" 120, " 12" 12, "12A" 12, "A" 0,
//                                                  "99999999999" 2147483647
//
// zero-on-success, the older answer: an optional sign and decimal digits,
// the whole text and nothing else, in the range of a 32-bit signed number:
//
//   text                      answer   out-value
//   "120", "+7", "-17"        0        the number
//   "-2147483648"             0        -2147483648
//   "" (empty), "-", "+"      1        unchanged
//   " 12", "12 ", "1A", "0x1" 1        unchanged
//   "2147483648" (too big)    1        unchanged
#include <cstdint>
#include <string>

#include "core/host.h"
#include "core/registry.h"
#include "natives/modules.h"
#include "natives/strings.h"

namespace sim {

namespace {
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
}  // namespace

bool gameStringToInt(const char* text, int& out) {
    const char* p = text;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    if (*p == '\0') return false;
    std::int64_t magnitude = 0;
    for (; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') return false;
        magnitude = magnitude * 10 + (*p - '0');
        if (magnitude > 2147483648ll) return false;
    }
    if (!negative && magnitude > 2147483647ll) return false;
    out = static_cast<int>(negative ? -magnitude : magnitude);
    return true;
}

bool documentedStringToInt(const char* text, int& out) {
    std::size_t length = 0;
    if (text != nullptr)
        while (length <= StringToIntLongest && text[length] != '\0') ++length;
    if (length == 0 || length > StringToIntLongest) {
        out = StringToIntRefused;
        return false;
    }
    // strtol with base 10, as the game's 32-bit long holds it: spaces, a
    // sign, the digits up to the first other character; past the range it
    // stays at the nearest end.
    const char* p = text;
    while (isSpace(*p)) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    std::int64_t magnitude = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        if (magnitude <= 2147483648ll) magnitude = magnitude * 10 + (*p - '0');
    if (negative) out = magnitude >= 2147483648ll ? INT32_MIN : static_cast<int>(-magnitude);
    else out = magnitude >= 2147483647ll ? INT32_MAX : static_cast<int>(magnitude);
    return true;
}

void registerStringNatives(Registry& r) {
    r.native<NativeId::STRING_TO_INT>([](const Call& c, const char* string, int* outInteger) -> bool {
        if (outInteger == nullptr) return false;  // the host has failed the call already
        if (c.world.strings.stringToInt == Strings::StringToInt::TrueOnSuccess)
            return documentedStringToInt(string, *outInteger);
        int value = 0;
        if (string != nullptr && gameStringToInt(string, value)) {
            *outInteger = value;
            return false;
        } else {
            return true;
        }
    });
}

}  // namespace sim
