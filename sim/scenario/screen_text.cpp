/*
 * Describes a drawn frame as lines of text and decides which texts stand on a highlight. The lines
 * follow the draw order, which refers by index into separate lists of rectangles, texts and
 * sprites. That order also settles the highlight, since only rectangles drawn before a text can
 * lie behind it. Subtitles and notifications come after the frame's items and depend on the time
 * passed in.
 */
#include "scenario/screen_text.h"

#include <cstdio>
#include <ostream>
#include <string>

#include "core/host.h"
#include "world/screen.h"

namespace sim {

namespace {
// The point tested for a highlight lies this far below a text's top, inside
// the first line of text at the menu's scales.
constexpr float HighlightProbeBelowTop = 0.01f;

// A pattern may use only the first number; callers then pass 0 for the second, which snprintf
// ignores.
std::string format(const char* pattern, double a, double b) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, pattern, a, b);
    return buffer;
}

std::string colour(const Rgba& c) {
    return "rgba " + std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b) + " " +
           std::to_string(c.a);
}

bool covers(const DrawnRect& r, float x, float y) {
    return x >= r.x - r.width / 2 && x <= r.x + r.width / 2 && y >= r.y - r.height / 2 && y <= r.y + r.height / 2;
}

// Takes the text's place in the draw order, not its index among the texts, because the loop stops
// at that place.
bool highlighted(const DrawList& frame, std::size_t orderIndex, const DrawnText& text) {
    int covering = 0;
    for (std::size_t n = 0; n < orderIndex; ++n) {
        const DrawItem& item = frame.order[n];
        if (item.kind == DrawItem::Rect && covers(frame.rects[item.index], text.x, text.y + HighlightProbeBelowTop))
            ++covering;
    }
    // One rectangle behind a text is not enough, so a text on a plain background is not marked; it
    // takes a second one, such as a selection box on top of that background.
    return covering >= 2;
}

std::string describeText(const DrawnText& t) {
    std::string line;
    // The two general entries get a word of their own; a text of another entry is listed with the
    // entry's name, so it can be told from free text that reads the same.
    if (t.entry == "STRING") line = "text    " + quoted(t.text);
    else if (t.entry == "NUMBER") line = "number  " + quoted(t.text);
    else line = "label   " + std::string(t.entry) + " " + quoted(t.text);
    line += format(" x %.4f y %.4f", t.x, t.y);
    line += " font " + std::to_string(t.style.font) + format(" scale %.2f", t.style.scaleY, 0);
    if (t.style.centre) line += " centre";
    return line + " " + colour(t.style.colour);
}
}  // namespace

// Finds the text's place in the draw order first, as the highlight test needs it; a text that the
// order does not hold is not highlighted.
bool textOnHighlight(const DrawList& frame, std::size_t textIndex) {
    for (std::size_t n = 0; n < frame.order.size(); ++n) {
        const DrawItem& item = frame.order[n];
        if (item.kind == DrawItem::Text && item.index == textIndex) return highlighted(frame, n, frame.texts[textIndex]);
    }
    return false;
}

std::string describeScreen(const Screen& screen, std::uint64_t now) {
    std::string out;
    const DrawList& frame = screen.frame;
    for (std::size_t n = 0; n < frame.order.size(); ++n) {
        const DrawItem& item = frame.order[n];
        switch (item.kind) {
            case DrawItem::Rect: {
                const DrawnRect& r = frame.rects[item.index];
                out += "  rect    " + format("x %.4f y %.4f", r.x, r.y) + format(" w %.4f h %.4f", r.width, r.height) +
                       " " + colour(r.colour) + "\n";
                break;
            }
            case DrawItem::Text: {
                const DrawnText& t = frame.texts[item.index];
                // The mark takes the place of the indent, so marked and unmarked lines stay
                // aligned.
                out += (highlighted(frame, n, t) ? "> " : "  ") + describeText(t) + "\n";
                break;
            }
            case DrawItem::Sprite: {
                const DrawnSprite& s = frame.sprites[item.index];
                out += "  sprite  " + s.dictionary + "/" + s.texture + format(" x %.4f y %.4f", s.x, s.y) +
                       format(" w %.4f h %.4f", s.width, s.height) + format(" heading %g", s.heading, 0) + " " +
                       colour(s.colour) + "\n";
                break;
            }
        }
    }
    // These sprites are known only as a count, so they get one closing line rather than a place in
    // the order.
    if (frame.spritesNotLoaded > 0)
        out += "  (" + std::to_string(frame.spritesNotLoaded) + " sprite(s) of a dictionary not loaded yet)\n";
    if (const Subtitle* s = screen.subtitleOnScreen(now)) {
        // Shown at 1000 for 2500 ms, a subtitle has 500 ms left at 3000.
        const auto left = s->shownAt + s->durationMs - now;
        out += "subtitle " + quoted(s->text) + " (" + std::to_string(s->durationMs) + " ms, " + std::to_string(left) +
               " ms left)\n";
    }
    for (const Notification* n : screen.notificationsOnScreen(now)) out += "notification " + quoted(n->text) + "\n";
    return out;
}

std::string describeScreen(const Host& host) {
    const Screen& screen = host.world.screen;
    return "screen after frame " + std::to_string(host.frame()) + " (" + std::to_string(screen.width) + "x" +
           std::to_string(screen.height) + ")\n" + describeScreen(screen, host.gameTime());
}

// Quotes inside the text are not escaped: the result is meant for reading, not for parsing back.
std::string quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace sim
