// What the game shows: the screen resolution, the draw list of the current
// frame (rectangles, texts and sprites in drawing order, each with the
// style it was drawn in), subtitles and feed notifications.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

class Host;

struct Rgba {
    int r = 255, g = 255, b = 255, a = 255;
};

// The game's text style: set piece by piece, consumed by the next drawn text.
struct TextStyle {
    int font = 0;
    float scaleX = 1.0f, scaleY = 1.0f;
    Rgba colour;
    float wrapStart = 0.0f, wrapEnd = 1.0f;
    bool centre = false;
    bool dropShadow = false;
    bool edge = false;
    bool outline = false;
};

struct DrawnRect {
    float x, y, width, height;  // centre and size, fractions of the screen
    Rgba colour;
};

struct DrawnText {
    std::string text;  // the resolved string, colour codes included
    float x, y;
    TextStyle style;
    std::string entry;  // the text entry it was made from: "STRING", "NUMBER", "CM_ITEM_COUNT"
};

struct DrawnSprite {
    std::string dictionary, texture;
    float x, y, width, height, heading;
    Rgba colour;
};

struct DrawItem {
    enum Kind { Rect, Text, Sprite } kind;
    std::size_t index;  // into rects, texts or sprites
};

struct DrawList {
    std::vector<DrawnRect> rects;
    std::vector<DrawnText> texts;
    std::vector<DrawnSprite> sprites;
    std::vector<DrawItem> order;

    void clear() {
        rects.clear();
        texts.clear();
        sprites.clear();
        order.clear();
    }
};

struct Subtitle {
    std::string text;
    std::uint32_t durationMs = 0;
    std::uint64_t shownAt = 0;  // game time
};

struct Notification {
    std::string text;
    std::uint64_t postedAt = 0;
};

struct Screen {
    int width = 1920, height = 1080;
    DrawList frame;  // drawn in the current frame
    std::vector<Subtitle> subtitles;          // every subtitle shown, in order; the last is on screen
    std::vector<Notification> notifications;  // the feed, oldest first

    void beginFrame(Host& host);
    void advance(Host& host, std::uint32_t ms);
};

}  // namespace sim
