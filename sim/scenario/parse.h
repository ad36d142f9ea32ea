// Reading the words of scenario lines and tool options: numbers, switches
// and model names. Each returns false on malformed text and leaves `out`
// as it was.
//
// Numbers are decimal, all of the text, and must fit: a count too large for
// its command is an error of the line, never a smaller number (a cast would
// make 4294967297 frames one), and a leading 0 is not octal. Only codes (a
// key's virtual-key code, a model's hash) may also be written in hex, 0x...
#pragma once

#include <cstdint>
#include <string>

namespace sim {

// An optional + or -, then decimal digits, within the range of long long.
bool parseInt(const std::string& text, long long& out);
// parseInt within low to high.
bool parseIntIn(const std::string& text, long long low, long long high, long long& out);
// A decimal number (digits with an optional point and exponent, an optional
// sign) that a float holds: not nan or inf, nor beyond the float's range.
bool parseFloat(const std::string& text, float& out);
// WxH: two decimal whole numbers joined by an x (1920x1080).
bool parseSize(const std::string& text, long long& width, long long& height);
// A 32-bit code: decimal, or hex after 0x.
bool parseCode(const std::string& text, std::uint32_t& out);
// on/off, 1/0, true/false, yes/no.
bool parseBool(const std::string& text, bool& out);
// A model or weapon given in a scenario: a code (parseCode) or a name to hash as the game does.
bool parseModel(const std::string& text, std::uint32_t& out);

}  // namespace sim
