#include "overlay.h"

#include <cairo.h>

#include <algorithm>
#include <iterator>

#include "keys.h"
#include "render/text.h"

namespace preview {

namespace {

// The menu's keys and pad buttons as the player uses them (the pad's
// numbers are the game's controls the menu reads).
constexpr const char* MenuLegend[] = {
    "~y~The menu~s~ (keypad with Num Lock on; game pad)",
    "4 + 6 held together  menu closed: opens it; first page: stays open;",
    "    another page: back to the first (pad: both shoulders, 205 + 206)",
    "8 / 2  up / down (d-pad up / down, 232 / 233)",
    "5  select (A, 223)",
    "0  back; on the first page close (B, 225)",
    "4 / 6  change a value, held to repeat (d-pad left / right, 189 / 190)",
    "Typing a number: 0-9 above the letters, Backspace erases,",
    "    Enter takes it, Escape cancels",
};
static_assert(std::size(MenuLegend) == 9, "a heading, the five controls (the first on two lines) and typing");

constexpr sim::Rgba White{255, 255, 255, 255}, Yellow{240, 200, 80, 255}, Red{235, 70, 70, 255};
constexpr sim::Rgba Shade{0, 0, 0, 170}, ProblemShade{40, 0, 0, 215};

// The free band at the top between the menu (left, up to about 0.27) and the legend.
constexpr float MessagesLeft = 0.28f, MessagesRight = 0.72f, MessagesTop = 0.01f;
constexpr float LegendLeft = 0.735f, LegendRight = 0.995f, LegendTop = 0.01f;
constexpr float Padding = 0.006f;
constexpr float MessageScale = 0.34f, LegendScale = 0.30f, StatusScale = 0.26f;

sim::DrawnText overlayText(const std::string& text, float x, float y, float right, float scale, sim::Rgba colour) {
    sim::DrawnText t{};
    t.text = text;
    t.x = x;
    t.y = y;
    t.entry = "STRING";
    t.style.font = 0;
    t.style.scaleX = t.style.scaleY = scale;
    t.style.colour = colour;
    t.style.outline = true;
    t.style.wrapStart = x;
    t.style.wrapEnd = right;
    return t;
}

// A context to measure texts with, for one overlay (the renderer drops
// Cairo's caches at exit, so none is kept).
struct Measuring {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    Measuring() {
        // As the renderer draws: unhinted, so the measured size is the drawn one.
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_set_font_options(cr, options);
        cairo_font_options_destroy(options);
    }
    ~Measuring() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
};

// The size a text takes, laid out as the renderer lays it out, in fractions of the screen.
void measure(cairo_t* cr, const sim::DrawnText& text, const sim::Screen& screen, float& width, float& height) {
    const sim::render::ScreenSize size{screen.width, screen.height};
    const sim::render::TextLayout layout = sim::render::layoutText(cr, text, size);
    width = static_cast<float>(layout.width() / screen.width);
    height = static_cast<float>(layout.height() / screen.height);
}

void add(sim::Screen& screen, const sim::DrawnRect& rect) {
    screen.frame.rects.push_back(rect);
    screen.frame.order.push_back({sim::DrawItem::Rect, screen.frame.rects.size() - 1});
}

void add(sim::Screen& screen, sim::DrawnText text) {
    screen.frame.texts.push_back(std::move(text));
    screen.frame.order.push_back({sim::DrawItem::Text, screen.frame.texts.size() - 1});
}

// A text in a shaded box: from (left, top), wrapped before `right`; the box
// as wide as the text needs, or `right - left` when `fullWidth`.
Area boxedText(cairo_t* cr, sim::Screen& screen, const std::string& text, float left, float top, float right, float scale,
               sim::Rgba colour, sim::Rgba shade, bool fullWidth = false) {
    sim::DrawnText t = overlayText(text, left + Padding, top + Padding, right - Padding, scale, colour);
    float width = 0, height = 0;
    measure(cr, t, screen, width, height);
    const Area area{left, top, fullWidth ? right : std::min(right, left + width + 2 * Padding),
                    top + height + 2 * Padding};
    add(screen, sim::DrawnRect{(area.left + area.right) / 2, (area.top + area.bottom) / 2, area.right - area.left,
                               area.bottom - area.top, shade});
    add(screen, std::move(t));
    return area;
}

}  // namespace

const std::string& legendText() {
    static const std::string text = [] {
        std::string lines;
        for (const char* line : MenuLegend) lines += std::string(line) + "~n~";
        lines += "~y~The preview~s~~n~";
        for (const PreviewKey& key : previewKeys()) lines += std::string(key.legend) + "~n~";
        return lines + "Ctrl+Q  quit";
    }();
    return text;
}

OverlayPlaces addOverlay(sim::Screen& screen, const OverlayContent& content) {
    OverlayPlaces places;
    const Measuring measuring;
    cairo_t* cr = measuring.cr;
    float top = MessagesTop;
    if (!content.problem.empty()) {
        places.problem =
            boxedText(cr, screen, content.problem, MessagesLeft, top, MessagesRight, MessageScale, Red, ProblemShade);
        top = places.problem.bottom + Padding;
    }
    if (!content.note.empty())
        places.note = boxedText(cr, screen, content.note, MessagesLeft, top, MessagesRight, MessageScale, Yellow, Shade);
    if (content.legend) {
        places.legend = boxedText(cr, screen, legendText(), LegendLeft, LegendTop, LegendRight, LegendScale, White, Shade);
        // The state's lines, as tall as they are, at the very bottom across the screen.
        sim::DrawnText probe = overlayText(content.status, Padding, 0, 1 - Padding, StatusScale, White);
        float width = 0, height = 0;
        measure(cr, probe, screen, width, height);
        places.status = boxedText(cr, screen, content.status, 0, 1 - height - 2 * Padding, 1, StatusScale, White, Shade,
                                  true);
    }
    return places;
}

}  // namespace preview
