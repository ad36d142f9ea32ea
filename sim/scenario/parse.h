// Reading the words of scenario lines and tool options: numbers, switches
// and model names. Each returns false on malformed text and leaves `out`
// as it was.
#pragma once

#include <cstdint>
#include <string>

namespace sim {

// A whole number in C's notation (decimal, 0x hex, 0 octal), all of the text.
bool parseInt(const std::string& text, long long& out);
bool parseFloat(const std::string& text, float& out);
// on/off, 1/0, true/false, yes/no.
bool parseBool(const std::string& text, bool& out);
// A model or weapon given in a scenario: a number (0x...) or a name to hash as the game does.
bool parseModel(const std::string& text, std::uint32_t& out);

}  // namespace sim
