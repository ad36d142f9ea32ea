// The game's string natives: STRING_TO_INT (see strings.cpp for what it reads).
#pragma once

namespace sim {

// The longest text the documented STRING_TO_INT reads, and what it writes
// for a text it refuses.
inline constexpr unsigned StringToIntLongest = 63;
inline constexpr int StringToIntRefused = -999;

// The older answer's reading of a whole number: true with `out` set on success.
bool gameStringToInt(const char* text, int& out);
// The documented reading: false with `out` -999 for a null, empty or
// too-long text, else true with `out` what strtol(text, 0, 10) gives.
bool documentedStringToInt(const char* text, int& out);

}  // namespace sim
