// The game's string natives the plug-in uses: STRING_TO_INT.
//
// The game reads an optional sign and decimal digits, the whole text and
// nothing else, into a 32-bit signed number:
//
//   text                      answer   out-value
//   "120", "+7", "-17"        0        the number
//   "-2147483648"             0        -2147483648
//   "" (empty), "-", "+"      1        unchanged
//   " 12", "12 ", "1A", "0x1" 1        unchanged
//   "2147483648" (too big)    1        unchanged
//
// 0 is success, as the plug-in relies on; on failure the out-value keeps
// what it held.
#include <cstdint>
#include <string>

#include "core/host.h"
#include "core/registry.h"
#include "natives/modules.h"
#include "natives/strings.h"

namespace sim {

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

void registerStringNatives(Registry& r) {
    r.native<NativeId::STRING_TO_INT>([](const Call&, const char* string, int* outInteger) -> bool {
        int value = 0;
        if (gameStringToInt(string, value)) {
            *outInteger = value;
            return false;
        } else {
            return true;
        }
    });
}

}  // namespace sim
