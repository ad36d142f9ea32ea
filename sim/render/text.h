// Texts as the game draws them: its colour codes, its fonts, scale,
// centring and wrap.
//
// Colour codes are written `~x~` in the text and are not shown:
//   ~r~ ~b~ ~g~ ~y~ ~o~ ~p~ ~c~ ~m~ ~u~ ~w~   the game's red, blue, green, yellow, orange,
//                                           purple, grey, dark grey, black and white
//   ~s~   back to the text's own style: the colour it was drawn with, not bold
//   ~h~   highlight: bold on, or off again at the next ~h~
//   ~n~   a new line
// Any other short code of letters, digits or '_' between two tildes is
// hidden and changes nothing; a tilde that opens no such code is shown.
// The text's alpha applies to every colour.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "render/painters.h"
#include "world/screen.h"

namespace sim::render {

struct TextRun {
    std::string text;
    Rgba colour;
    bool bold = false;
    bool lineBreak = false;  // a ~n~: the run has no text and starts a new line
};

// The text split at its codes into runs of one look each; empty runs are left out.
std::vector<TextRun> splitColourCodes(const std::string& text, Rgba own);

// One text laid out in pixels: its lines, where each starts and how tall it is.
struct TextLayout {
    struct Piece {
        std::string text;
        Rgba colour;
        bool bold = false;
        double x = 0;  // where the piece starts, from the line's start
    };
    struct Line {
        std::vector<Piece> pieces;
        double width = 0;
    };
    std::vector<Line> lines;
    double em = 0, ascent = 0, lineHeight = 0;
    double width() const;
    double height() const { return lineHeight * static_cast<double>(lines.size()); }
};

// Lays out `text` as the game would draw it on a screen of `size`: lines
// broken at spaces to fit its wrap, in its font at its scale.
TextLayout layoutText(cairo_t* cr, const DrawnText& text, ScreenSize size);
// Paints a laid-out text with the top of its first line at `top`.
void paintLayout(cairo_t* cr, const TextLayout& layout, const DrawnText& text, ScreenSize size, double top);

}  // namespace sim::render
