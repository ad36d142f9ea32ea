// The game's string natives: STRING_TO_INT (see strings.cpp for what it reads).
#pragma once

namespace sim {

// The game's reading of a whole number: true with `out` set on success.
bool gameStringToInt(const char* text, int& out);

}  // namespace sim
