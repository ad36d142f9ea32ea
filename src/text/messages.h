// Text services shared by the whole menu: joining two texts in one scratch
// buffer, subtitles, feed notifications and reading a typed number.
//
// Owns the scratch text and the out-value STRING_TO_INT writes into. Texts
// go to the game unchanged, colour codes included; nothing is queued or
// logged. Only the script calls these.
#pragma once

#include <cstdint>

// Capacity of the scratch text, terminating NUL included.
inline constexpr int ScratchTextSize = 50;

// The first text followed by the second, in the scratch text (cut at 49
// characters). Valid until the next joinText call anywhere.
const char* joinText(const char* first, const char* second);

// A subtitle for 2000 ms.
void showSubtitle(const char* text);

// A notification in the game's feed.
void showNotification(const char* text);

// The fixed empty text a cancelled typed entry returns; recognised by identity.
extern const char* const cancelledText;

// The absolute value of the number the game reads in a typed text, under
// either of its answers to STRING_TO_INT; 0 for cancelledText or text the
// game cannot read as a number.
std::int32_t parseTypedInt(const char* typed);
