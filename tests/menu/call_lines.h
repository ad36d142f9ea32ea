// Recorded native calls as one line each, for comparing whole sequences:
//
//   SET_TEXT_SCALE 0.4f 0.4f
//   SET_TEXT_COLOUR 255 102 102 250
//   _SET_TEXT_ENTRY "STRING"
//   GET_SCREEN_RESOLUTION & &
//
// Ints and Booleans read as whole numbers, floats carry an "f" (so the int 1
// and the float 1.0 read "1" and "1f"), texts are quoted and out-parameters
// read "&". Floats are written to five significant digits, which keeps
// sums like 0.125 + 4 * 0.035 readable and leaves their last bit out.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "core/trace.h"

namespace calllines {

inline std::string number(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.5gf", static_cast<double>(v));
    return buffer;
}

inline std::string word(const sim::Value& v) {
    switch (v.kind) {
        case ArgKind::Float: return number(v.real);
        case ArgKind::Text: return "\"" + v.text + "\"";
        case ArgKind::IntRef:
        case ArgKind::UnsignedRef:
        case ArgKind::FloatRef: return "&";
        default: return std::to_string(v.integer);
    }
}

inline std::string of(const sim::CallRecord& c) {
    std::string line(c.name());
    for (const sim::Value& v : c.args) line += " " + word(v);
    return line;
}

inline std::vector<std::string> of(const std::vector<const sim::CallRecord*>& calls) {
    std::vector<std::string> lines;
    for (const sim::CallRecord* c : calls) lines.push_back(of(*c));
    return lines;
}

// An expected line, written with the same words: line("DRAW_RECT", 0.16f, ..., 255, 0).
inline std::string part(int v) { return std::to_string(v); }
inline std::string part(float v) { return number(v); }
inline std::string part(const char* v) { return std::string("\"") + v + "\""; }
inline std::string part(const std::string& v) { return "\"" + v + "\""; }

template <typename... Args>
std::string line(const char* native, Args... args) {
    std::string out = native;
    ((out += " " + part(args)), ...);
    return out;
}

// Lines appended to lines.
inline void add(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// resetTextStyle: the base style every title, row label and counter starts from.
inline std::vector<std::string> resetTextStyle() {
    return {
        line("SET_TEXT_FONT", 0),
        line("SET_TEXT_SCALE", 0.4f, 0.4f),
        line("SET_TEXT_COLOUR", 255, 255, 255, 255),
        line("SET_TEXT_WRAP", 0.0f, 1.0f),
        line("SET_TEXT_CENTRE", 0),
        line("SET_TEXT_DROPSHADOW", 0, 0, 0, 0, 0),
        line("SET_TEXT_EDGE", 0, 0, 0, 0, 0),
        line("SET_TEXT_OUTLINE"),
    };
}

// drawText: the "STRING" entry with the text, drawn at (x, y).
inline std::vector<std::string> drawText(const std::string& text, float x, float y) {
    return {line("_SET_TEXT_ENTRY", "STRING"), line("ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME", text),
            line("_DRAW_TEXT", x, y, 0)};
}

}  // namespace calllines
