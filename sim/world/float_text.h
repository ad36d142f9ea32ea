// Floats as text, for the trace and the game's number labels: the shortest
// text that reads back as the same float (as std::to_chars(float) writes
// it) and fixed notation with a count of decimals (as printf's "%.*f").
//
// Where the standard library has floating-point std::to_chars these are
// that. Where it lacks it (libc++ 13, which the WebAssembly build compiles
// against) exact decimal arithmetic of our own writes the same characters;
// printf is no way out there, since on the script's fiber (which runs the
// native handlers) its %g and %e give empty texts. The own functions are
// compiled everywhere so that the native tests hold them to std::to_chars.
#pragma once

#include <charconv>

namespace sim {

namespace floattext {
// Each writes at `first`, at most up to `last`, and returns the end of what
// it wrote (as std::to_chars does when the room suffices).
char* shortest(char* first, char* last, float value);
char* fixed(char* first, char* last, double value, int decimals);  // decimals 0 to 9
}  // namespace floattext

#if defined(__cpp_lib_to_chars)
inline char* writeShortestFloat(char* first, char* last, float value) { return std::to_chars(first, last, value).ptr; }
inline char* writeFixed(char* first, char* last, double value, int decimals) {
    return std::to_chars(first, last, value, std::chars_format::fixed, decimals).ptr;
}
#else
inline char* writeShortestFloat(char* first, char* last, float value) {
    return floattext::shortest(first, last, value);
}
inline char* writeFixed(char* first, char* last, double value, int decimals) {
    return floattext::fixed(first, last, value, decimals);
}
#endif

}  // namespace sim
