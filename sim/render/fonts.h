// The game's font ids as installed fonts. Each id the menu uses has a list
// of fontconfig family names that resemble the game's face; the first one
// installed is used, and when none is, fontconfig's own choice for a
// generic family (sans-serif, serif, monospace) stands in. Faces are
// resolved once per process and kept.
#pragma once

#include <cairo.h>

#include <string>

namespace sim::render {

struct GameFont {
    cairo_font_face_t* regular = nullptr;
    cairo_font_face_t* bold = nullptr;  // for ~h~
    std::string family;                 // the family fontconfig gave, for people and tests
    bool installedChoice = false;       // false: none of the listed families is installed
    bool capitals = false;              // the face has capitals only: texts are drawn in upper case
    bool monospace = false;             // as fontconfig reports the face
    bool italic = false;
    int weight = 0;                     // fontconfig weight (80 regular, 200 bold, 210 black)
    double widthScale = 1.0;            // horizontal squeeze when a condensed face fell back to a normal one
};

// The font for a game font id; ids without a face of their own use font 0's.
const GameFont& gameFont(int id);

}  // namespace sim::render
