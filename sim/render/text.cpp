// Texts: colour codes, line breaking, and painting with the game's look
// (an outline when the style asks for one, a drop shadow likewise).
#include "render/text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <optional>

#include "render/fonts.h"
#include "render/paint_memo.h"
#include "render/render.h"

namespace sim::render {

namespace {

struct CodeColour {
    char code;
    Rgba colour;
};

// The game's colours of the colour codes (the alpha is the text's own).
constexpr CodeColour CodeColours[] = {
    {'r', {224, 50, 50, 255}},   {'b', {93, 182, 229, 255}},  {'g', {114, 204, 114, 255}},
    {'y', {240, 200, 80, 255}},  {'o', {234, 142, 80, 255}},  {'p', {132, 102, 226, 255}},
    {'c', {155, 155, 155, 255}}, {'m', {100, 100, 100, 255}}, {'u', {0, 0, 0, 255}},
    {'w', {240, 240, 240, 255}},
};
static_assert(std::size(CodeColours) == 10, "the ten colour codes");

constexpr std::size_t LongestCode = 16;

// Length of the code's name when `text` has a code opening at `at`, else 0.
std::size_t codeLength(const std::string& text, std::size_t at) {
    for (std::size_t n = at + 1; n < text.size() && n <= at + 1 + LongestCode; ++n) {
        const unsigned char ch = static_cast<unsigned char>(text[n]);
        if (ch == '~') return n - at - 1;
        if (!std::isalnum(ch) && ch != '_') return 0;
    }
    return 0;
}

// The outline's width as a part of the em.
constexpr double OutlinePerEm = 0.07;

void useFace(cairo_t* cr, const GameFont& font, bool bold, double em) {
    cairo_set_font_face(cr, bold ? font.bold : font.regular);
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, em * font.widthScale, em);
    cairo_set_font_matrix(cr, &matrix);
}

double advance(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    return extents.x_advance;
}

// A word with the spaces that follow it; a word may change colour inside.
struct Word {
    std::vector<TextLayout::Piece> pieces;
    double width = 0;        // of the word alone
    double spaceWidth = 0;   // of the spaces after it
    std::string spaces;
    Rgba spaceColour;
    bool spaceBold = false;
    bool lineBreakAfter = false;
};

std::vector<Word> splitWords(cairo_t* cr, const GameFont& font, double em, const std::vector<TextRun>& runs) {
    std::vector<Word> words(1);
    for (const TextRun& run : runs) {
        if (run.lineBreak) {
            words.back().lineBreakAfter = true;
            words.emplace_back();
            continue;
        }
        useFace(cr, font, run.bold, em);
        std::size_t n = 0;
        while (n < run.text.size()) {
            const bool space = run.text[n] == ' ';
            std::size_t end = n;
            while (end < run.text.size() && (run.text[end] == ' ') == space) ++end;
            const std::string part = run.text.substr(n, end - n);
            if (space) {
                Word& word = words.back();
                word.spaces += part;
                word.spaceColour = run.colour;
                word.spaceBold = run.bold;
                word.spaceWidth += advance(cr, part);
            } else {
                if (!words.back().spaces.empty()) words.emplace_back();
                Word& word = words.back();
                word.pieces.push_back({part, run.colour, run.bold, word.width});
                word.width += advance(cr, part);
            }
            n = end;
        }
    }
    return words;
}

// The width a text may take before it wraps; 0 when the wrap leaves no room.
double wrapWidth(const DrawnText& text, ScreenSize size) {
    const double start = text.style.wrapStart, end = text.style.wrapEnd;
    const double room = text.style.centre ? 2.0 * std::min(text.x - start, end - text.x) : end - text.x;
    return std::max(0.0, room) * size.width;
}

void appendWord(TextLayout::Line& line, const Word& word, bool withSpacesBefore, const Word* previous) {
    if (withSpacesBefore && previous != nullptr && !previous->spaces.empty()) {
        line.pieces.push_back({previous->spaces, previous->spaceColour, previous->spaceBold, line.width});
        line.width += previous->spaceWidth;
    }
    const double start = line.width;
    for (TextLayout::Piece piece : word.pieces) {
        piece.x += start;
        line.pieces.push_back(piece);
    }
    line.width += word.width;
}

void setColour(cairo_t* cr, Rgba colour, int alpha) {
    cairo_set_source_rgba(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0, alpha / 255.0);
}

}  // namespace

std::vector<TextRun> splitColourCodes(const std::string& text, Rgba own) {
    std::vector<TextRun> runs;
    Rgba colour = own;
    bool bold = false;
    std::string current;
    const auto flush = [&] {
        if (!current.empty()) runs.push_back({current, colour, bold, false});
        current.clear();
    };
    for (std::size_t n = 0; n < text.size(); ++n) {
        const std::size_t length = text[n] == '~' ? codeLength(text, n) : 0;
        if (length == 0) {
            current += text[n];
            continue;
        }
        flush();
        if (length == 1) {
            const char code = static_cast<char>(std::tolower(static_cast<unsigned char>(text[n + 1])));
            if (code == 's') {
                colour = own;
                bold = false;
            } else if (code == 'h') {
                bold = !bold;
            } else if (code == 'n') {
                runs.push_back({{}, colour, bold, true});
            } else {
                for (const CodeColour& c : CodeColours)
                    if (c.code == code) colour = {c.colour.r, c.colour.g, c.colour.b, own.a};
            }
        }
        n += length + 1;
    }
    flush();
    return runs;
}

double TextLayout::width() const {
    double widest = 0;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    return widest;
}

TextLayout layoutText(cairo_t* cr, const DrawnText& text, ScreenSize size) {
    TextLayout layout;
    const GameFont& font = gameFont(text.style.font);
    layout.em = std::max(0.0, static_cast<double>(text.style.scaleY)) * TextEmPerScale * size.height;
    if (layout.em < 0.5) return layout;
    std::string shown = text.text;
    if (font.capitals)
        for (char& ch : shown) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    useFace(cr, font, false, layout.em);
    cairo_font_extents_t extents;
    cairo_font_extents(cr, &extents);
    layout.ascent = extents.ascent;
    layout.lineHeight = extents.height;

    const std::vector<Word> words = splitWords(cr, font, layout.em, splitColourCodes(shown, text.style.colour));
    const double room = wrapWidth(text, size);
    layout.lines.emplace_back();
    const Word* previous = nullptr;
    for (const Word& word : words) {
        TextLayout::Line& line = layout.lines.back();
        const bool lineEmpty = line.pieces.empty();
        const double spaces = previous != nullptr ? previous->spaceWidth : 0.0;
        if (!lineEmpty && line.width + spaces + word.width > room) {
            layout.lines.emplace_back();
            appendWord(layout.lines.back(), word, false, previous);
        } else {
            appendWord(line, word, true, previous);
        }
        previous = &word;
        if (word.lineBreakAfter) {
            layout.lines.emplace_back();
            previous = nullptr;
        }
    }
    return layout;
}

namespace {

// How a text's pieces are placed on the screen: where each starts, how wide
// its outline is and how far its drop shadow falls. Painting and the ink
// region both place through here, so the region always covers the painting.
struct Placing {
    const TextLayout& layout;
    const TextStyle& style;
    const GameFont& font;
    double anchor;
    double top;
    // The game's outline is black; an edge is an outline in a colour of its own.
    bool stroked;
    double strokeWidth;
    // A drop shadow's distance is in pixels of a 1080-line screen.
    double shadowOffset;

    Placing(const TextLayout& layout, const DrawnText& text, ScreenSize size, double top)
        : layout(layout),
          style(text.style),
          font(gameFont(text.style.font)),
          anchor(text.x * size.width),
          top(top),
          stroked(style.outline || style.edge),
          strokeWidth(std::max(1.0, layout.em * OutlinePerEm * (style.edge ? std::max(1, style.edgeSize) : 1))),
          shadowOffset(std::max(1.0, style.dropShadowDistance * size.height / 1080.0)) {}

    // Calls visit(piece, x, baseline) for every piece, its face set on cr.
    template <typename Visit>
    void eachPiece(cairo_t* cr, Visit&& visit) const {
        for (std::size_t n = 0; n < layout.lines.size(); ++n) {
            const TextLayout::Line& line = layout.lines[n];
            const double start = style.centre ? anchor - line.width / 2.0 : anchor;
            const double baseline = top + layout.ascent + layout.lineHeight * static_cast<double>(n);
            for (const TextLayout::Piece& piece : line.pieces) {
                useFace(cr, font, piece.bold, layout.em);
                visit(piece, start + piece.x, baseline);
            }
        }
    }
};

}  // namespace

void paintLayout(cairo_t* cr, const TextLayout& layout, const DrawnText& text, ScreenSize size, double top) {
    if (layout.em < 0.5) return;
    const Placing placing(layout, text, size, top);
    const TextStyle& style = text.style;
    const int alpha = std::clamp(style.colour.a, 0, 255);
    const Rgba strokeColour = style.edge ? style.edgeColour : Rgba{0, 0, 0, 255};
    placing.eachPiece(cr, [&](const TextLayout::Piece& piece, double x, double baseline) {
        if (style.dropShadow) {
            cairo_move_to(cr, x + placing.shadowOffset, baseline + placing.shadowOffset);
            setColour(cr, style.dropShadowColour, style.dropShadowColour.a * alpha / 255);
            cairo_show_text(cr, piece.text.c_str());
        }
        cairo_move_to(cr, x, baseline);
        if (placing.stroked) {
            cairo_text_path(cr, piece.text.c_str());
            setColour(cr, strokeColour, strokeColour.a * alpha / 255);
            cairo_set_line_width(cr, placing.strokeWidth);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(cr);
            setColour(cr, piece.colour, alpha);
            cairo_fill(cr);
        } else {
            setColour(cr, piece.colour, alpha);
            cairo_show_text(cr, piece.text.c_str());
        }
    });
}

namespace {

// Everything that decides a drawn text's pixels, as bytes.
std::string paintingKey(const DrawnText& text, ScreenSize size) {
    std::string key;
    const auto add = [&key](const auto& value) {
        key.append(reinterpret_cast<const char*>(&value), sizeof value);
    };
    const auto addColour = [&add](const Rgba& c) {
        add(c.r);
        add(c.g);
        add(c.b);
        add(c.a);
    };
    const TextStyle& s = text.style;
    add(size.width);
    add(size.height);
    add(text.x);
    add(text.y);
    add(s.font);
    add(s.scaleX);
    add(s.scaleY);
    addColour(s.colour);
    add(s.wrapStart);
    add(s.wrapEnd);
    const char flags[] = {s.centre, s.dropShadow, s.edge, s.outline};
    key.append(flags, sizeof flags);
    add(s.dropShadowDistance);
    addColour(s.dropShadowColour);
    add(s.edgeSize);
    addColour(s.edgeColour);
    key += text.text;
    return key;
}

// The pixels a painted layout can touch: the glyphs' ink, its outline, its
// drop shadow, and a margin for anti-aliasing.
PixelRegion inkRegion(cairo_t* cr, const TextLayout& layout, const DrawnText& text, ScreenSize size, double top) {
    const Placing placing(layout, text, size, top);
    const double shadow = text.style.dropShadow ? placing.shadowOffset : 0.0;
    const double margin = (placing.stroked ? placing.strokeWidth / 2.0 : 0.0) + 3.0;
    double left = 1e300, right = -1e300, upper = 1e300, lower = -1e300;
    placing.eachPiece(cr, [&](const TextLayout::Piece& piece, double pieceX, double baseline) {
        cairo_text_extents_t ink;
        cairo_text_extents(cr, piece.text.c_str(), &ink);
        const double x = pieceX + ink.x_bearing, y = baseline + ink.y_bearing;
        left = std::min(left, x);
        upper = std::min(upper, y);
        right = std::max(right, x + ink.width + shadow);
        lower = std::max(lower, y + ink.height + shadow);
    });
    if (left > right) return {};
    // Beyond the int range the text is off any screen.
    const auto whole = [](double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); };
    const int x0 = whole(std::floor(left - margin)), y0 = whole(std::floor(upper - margin));
    return {x0, y0, whole(std::ceil(right + margin)) - x0, whole(std::ceil(lower + margin)) - y0};
}

// Room for every text of a few dozen pages at 1920x1080.
PaintMemo& textPaintings() {
    static PaintMemo* memo = new PaintMemo(std::size_t{128} << 20);  // lives to the end of the process, as the fonts do
    return *memo;
}

}  // namespace

void paintText(cairo_t* cr, const DrawnText& text, ScreenSize size) {
    // Laid out on a miss only; a replay needs neither the layout nor the glyphs.
    std::optional<TextLayout> layout;
    const auto laidOut = [&]() -> const TextLayout& {
        if (!layout) layout = layoutText(cr, text, size);
        return *layout;
    };
    const double top = text.y * size.height;
    textPaintings().paint(
        cairo_get_target(cr), paintingKey(text, size), [&] { return inkRegion(cr, laidOut(), text, size, top); },
        [&] { paintLayout(cr, laidOut(), text, size, top); });
}

void forgetTextPaintings() { textPaintings().clear(); }

}  // namespace sim::render
