// The game's own message places: the subtitle at the bottom centre and the
// feed of notifications at the lower left, where the game shows them above
// its map. Both draw their texts with the same text painter as the draw
// list, so colour codes show as they would in the menu.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "render/render.h"
#include "render/text.h"

namespace sim::render {

namespace {

// The subtitle: white, outlined, centred, wrapped within the middle of the
// screen; its last line ends at SubtitleBottom, so longer ones grow upward.
constexpr float SubtitleScale = 0.5f;
constexpr float SubtitleWrapStart = 0.2f, SubtitleWrapEnd = 0.8f;
constexpr double SubtitleBottom = 0.935;
constexpr Rgba SubtitleColour{240, 240, 240, 255};

// The feed: one dark box per post, the newest lowest with its bottom at
// FeedBottom, older ones stacked above it.
constexpr double FeedLeft = 0.0135, FeedWidth = 0.14, FeedBottom = 0.78;
constexpr double FeedPaddingX = 0.006, FeedPaddingY = 0.008, FeedGap = 0.005;
constexpr float FeedScale = 0.34f;
constexpr Rgba FeedBoxColour{22, 22, 22, 205};
constexpr Rgba FeedTextColour{240, 240, 240, 255};

ScreenSize sizeOf(const Screen& screen) { return {screen.width, screen.height}; }

}  // namespace

void paintSubtitle(cairo_t* cr, const Screen& screen, std::uint64_t now) {
    const Subtitle* subtitle = screen.subtitleOnScreen(now);
    if (subtitle == nullptr) return;
    DrawnText text{};
    text.text = subtitle->text;
    text.x = 0.5f;
    text.style.font = 0;
    text.style.scaleX = text.style.scaleY = SubtitleScale;
    text.style.colour = SubtitleColour;
    text.style.centre = true;
    text.style.wrapStart = SubtitleWrapStart;
    text.style.wrapEnd = SubtitleWrapEnd;
    text.style.outline = true;
    const ScreenSize size = sizeOf(screen);
    const TextLayout layout = layoutText(cr, text, size);
    paintLayout(cr, layout, text, size, SubtitleBottom * size.height - layout.height());
}

void paintFeed(cairo_t* cr, const Screen& screen, std::uint64_t now) {
    std::vector<const Notification*> shown = screen.notificationsOnScreen(now);
    std::reverse(shown.begin(), shown.end());
    if (shown.size() > FeedVisiblePosts) shown.resize(FeedVisiblePosts);
    const ScreenSize size = sizeOf(screen);
    double bottom = FeedBottom * size.height;
    for (const Notification* post : shown) {  // newest first, from the bottom up
        DrawnText text{};
        text.text = post->text;
        text.x = static_cast<float>(FeedLeft + FeedPaddingX);
        text.style.font = 0;
        text.style.scaleX = text.style.scaleY = FeedScale;
        text.style.colour = FeedTextColour;
        text.style.wrapStart = 0.0f;
        text.style.wrapEnd = static_cast<float>(FeedLeft + FeedWidth - FeedPaddingX);
        const TextLayout layout = layoutText(cr, text, size);
        const double boxHeight = layout.height() + 2.0 * FeedPaddingY * size.height;
        const double top = bottom - boxHeight;
        cairo_rectangle(cr, FeedLeft * size.width, top, FeedWidth * size.width, boxHeight);
        cairo_set_source_rgba(cr, FeedBoxColour.r / 255.0, FeedBoxColour.g / 255.0, FeedBoxColour.b / 255.0,
                              FeedBoxColour.a / 255.0);
        cairo_fill(cr);
        paintLayout(cr, layout, text, size, top + FeedPaddingY * size.height);
        bottom = top - FeedGap * size.height;
    }
}

}  // namespace sim::render
