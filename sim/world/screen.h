// What the game shows: the screen resolution, the draw list of the current
// frame (rectangles, texts and sprites in drawing order, each with the
// style it was drawn in), streamed texture dictionaries, subtitles and feed
// notifications.
//
// Text works as in the game: style calls (SET_TEXT_*) set up the style of
// the next text; a text command begins with an entry (_SET_TEXT_ENTRY,
// _SET_TEXT_ENTRY_2 for a subtitle, _SET_NOTIFICATION_TEXT_ENTRY for the
// feed), takes its components (ADD_TEXT_COMPONENT_*), and ends with its draw
// call, which resolves the entry's text and, for _DRAW_TEXT, consumes the
// style: every drawn text starts again from the default style. Both the
// style and an unfinished command are dropped at the start of a frame.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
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
    bool dropShadow = false;  // SET_TEXT_DROPSHADOW with a distance above 0
    bool edge = false;        // SET_TEXT_EDGE with a size above 0
    bool outline = false;     // SET_TEXT_OUTLINE
    int dropShadowDistance = 0;
    Rgba dropShadowColour{0, 0, 0, 0};
    int edgeSize = 0;
    Rgba edgeColour{0, 0, 0, 0};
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
    int spritesNotLoaded = 0;  // DRAW_SPRITE calls whose dictionary was not loaded: the game draws nothing

    void clear() {
        rects.clear();
        // The texts' strings are kept for the next frame's texts, so that
        // drawing the same pages again needs no new storage.
        for (DrawnText& t : texts) spareStrings.push_back(std::move(t.text));
        texts.clear();
        sprites.clear();
        order.clear();
        spritesNotLoaded = 0;
    }
    // Appends a text to the list (in `texts`, not yet in `order`). Its string
    // may hold an earlier frame's text: the caller writes over it.
    DrawnText& newText() {
        DrawnText& t = texts.emplace_back();
        if (!spareStrings.empty()) {
            t.text = std::move(spareStrings.back());
            spareStrings.pop_back();
        }
        return t;
    }
    // The texts whose resolved string is `text`, in drawing order.
    std::vector<const DrawnText*> textsReading(const std::string& text) const;

private:
    std::vector<std::string> spareStrings;
};

struct Subtitle {
    std::string text;
    std::uint32_t durationMs = 0;
    std::uint64_t shownAt = 0;  // game time
};

struct Notification {
    std::string text;
    std::uint64_t postedAt = 0;
    int id = 0;  // what _DRAW_NOTIFICATION answered
};

// One part of a text command, in the order the script added them.
struct TextComponent {
    enum Kind { Text, Integer, Float } kind = Text;
    std::string text;
    int integer = 0;
    float real = 0.0f;
    int decimals = 0;
};

// The components are the first `count` of `parts`: the slots stay from one
// command to the next, so that their strings keep their storage.
struct TextCommand {
    enum Target { None, Display, SubtitleText, NotificationText } target = None;
    std::string entry;
    std::vector<TextComponent> parts;
    std::size_t count = 0;

    std::span<const TextComponent> components() const { return {parts.data(), count}; }
    // The next component's slot, its kind set and the rest as a new one has them.
    TextComponent& add(TextComponent::Kind kind) {
        if (count == parts.size()) parts.emplace_back();
        TextComponent& part = parts[count++];
        part.kind = kind;
        part.text.clear();
        part.integer = 0;
        part.real = 0.0f;
        part.decimals = 0;
        return part;
    }
    void reset() {
        target = None;
        entry.clear();
        count = 0;
    }
};

// A streamed texture dictionary: it loads `textureLoadFrames` frames after
// its first request and stays loaded.
struct TextureDictionary {
    bool requested = false;
    bool loaded = false;
    std::uint32_t loadsAtFrame = 0;
    int requests = 0;  // REQUEST_STREAMED_TEXTURE_DICT calls so far
};

struct Screen {
    int width = 1920, height = 1080;
    DrawList frame;  // drawn in the current frame
    std::vector<Subtitle> subtitles;          // every subtitle shown, in order; the last is on screen
    std::vector<Notification> notifications;  // the feed, oldest first

    TextStyle style;      // what the next drawn text takes
    TextCommand command;  // the text command being built
    std::map<std::string, TextureDictionary> textureDictionaries;
    int textureLoadFrames = 2;

    // How long a feed notification stays on screen (the game's feed lets
    // posts go after some seconds; ours after this much game time).
    static constexpr std::uint32_t NotificationShowMs = 8000;

    // The subtitle on screen at game time `now`, or null.
    const Subtitle* subtitleOnScreen(std::uint64_t now) const;
    // The notifications still on screen at `now`, oldest first.
    std::vector<const Notification*> notificationsOnScreen(std::uint64_t now) const;

    void beginFrame(Host& host);
    void advance(Host& host, std::uint32_t ms);
};

// The visible text of a text entry with its components, as the game's text
// labels make it: "STRING" shows its text component, "NUMBER" its number
// (a float with its count of decimals), "CM_ITEM_COUNT" two integers as
// "A / B". False for a label the simulated game does not have. The text is
// written over `out`.
bool resolveTextEntry(std::string_view entry, std::span<const TextComponent> components, std::string& out);
// Whether the simulated game has the text label.
bool knownTextEntry(std::string_view entry);

// Texture sizes in pixels of the dictionaries the simulated game has;
// false for an unknown dictionary or texture.
bool textureSize(const std::string& dictionary, const std::string& texture, int& width, int& height);

// Whether the texture dictionary is in memory this frame: requested, known to
// the game and past its load frames.
bool dictionaryLoaded(Screen& screen, const std::string& name, std::uint32_t frame);

}  // namespace sim
