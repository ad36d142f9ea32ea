// The text services: the scratch text, subtitles, feed notifications and
// reading a typed number.
#include "text/messages.h"

#include <cstdint>
#include <cstring>

#include "host/natives.h"

namespace {
// An array of its own rather than a literal: the compiler may merge equal
// literals, and the cancelled text is recognised by its address alone.
const char CancelledTextStorage[1] = {'\0'};
char scratchText[ScratchTextSize];
// The native writes into this; parseTypedInt sets it before each call.
std::int32_t typedNumber = 0;
// What typedNumber holds before the call: no entry can type a negative number.
constexpr std::int32_t NotTypeable = INT32_MIN;
// What the documented answer writes for a text it refuses.
constexpr std::int32_t RefusedText = -999;

constexpr std::size_t ScratchCapacity = ScratchTextSize - 1;

// Copies as much of `text` as fits after `length` characters; returns the new length.
std::size_t appendCut(char* to, std::size_t length, const char* text) {
    while (length < ScratchCapacity && *text != '\0') to[length++] = *text++;
    return length;
}
}  // namespace

const char* const cancelledText = CancelledTextStorage;

// The join is made in a buffer of its own and then copied over the
// scratch text, so a caller may pass the scratch text itself as either
// part. Whatever passes 49 characters is cut off; the result always ends
// in NUL.
const char* joinText(const char* first, const char* second) {
    char joined[ScratchTextSize] = {};
    appendCut(joined, appendCut(joined, 0, first), second);
    std::memcpy(scratchText, joined, sizeof scratchText);
    return scratchText;
}

void showSubtitle(const char* text) {
    _SET_TEXT_ENTRY_2("STRING");
    ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME(text);
    _DRAW_SUBTITLE_TIMED(2000, true);
}

void showNotification(const char* text) {
    _SET_NOTIFICATION_TEXT_ENTRY("STRING");
    ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME(text);
    _DRAW_NOTIFICATION(false, true);
}

// The game answers STRING_TO_INT in one of two ways: true on success (as
// documented; -999 for a text it refuses) or 0 on success (the out-value
// kept on failure). The answer is therefore not read: the out-value is set
// to a number no entry can type (the entry has no minus sign) before the
// call, and the number is what the game wrote there, unless it wrote
// nothing or -999.
//
//   typed text                        result
//   cancelledText (by identity)       0, no native called
//   the game wrote nothing, or -999   0
//   the game wrote n                  |n|
std::int32_t parseTypedInt(const char* typed) {
    if (typed == cancelledText || typed == nullptr) return 0;
    typedNumber = NotTypeable;
    STRING_TO_INT(typed, &typedNumber);
    const std::int32_t number = typedNumber == NotTypeable || typedNumber == RefusedText ? 0 : typedNumber;
    if (number >= 0) return number;
    // Negated in unsigned arithmetic: the two's-complement wrap, without overflow.
    return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(number));
}
