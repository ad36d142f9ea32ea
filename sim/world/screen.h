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

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "world/kept.h"

namespace sim {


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
    // The text label it was made from: "STRING", "NUMBER", "CM_ITEM_COUNT"
    // (the game's own name of the label, which lives as long as the program).
    std::string_view entry;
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

// The items of one kind drawn in a frame. Clearing the list keeps the items
// built: the next frame's items take them over and write every field, so a
// frame that draws much the same texts as the last builds, moves and frees
// nothing, and the texts' strings keep their storage.
template <typename T>
class FrameItems {
public:
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T& operator[](std::size_t n) { return items_[n]; }
    const T& operator[](std::size_t n) const { return items_[n]; }
    T& front() { return items_[0]; }
    const T& front() const { return items_[0]; }
    T& back() { return items_[size_ - 1]; }
    const T& back() const { return items_[size_ - 1]; }
    T* begin() { return items_.data(); }
    T* end() { return items_.data() + size_; }
    const T* begin() const { return items_.data(); }
    const T* end() const { return items_.data() + size_; }

    // Appends an item whose fields still hold what an earlier frame drew
    // there (or a new one's): the caller writes every field.
    T& next() {
        if (size_ == items_.size()) items_.emplace_back();
        return items_[size_++];
    }
    void push_back(T item) { next() = std::move(item); }
    void clear() { size_ = 0; }

private:
    std::vector<T> items_;
    std::size_t size_ = 0;
};

struct DrawList {
    std::vector<DrawnRect> rects;
    FrameItems<DrawnText> texts;
    FrameItems<DrawnSprite> sprites;
    std::vector<DrawItem> order;
    int spritesNotLoaded = 0;  // DRAW_SPRITE calls whose dictionary was not loaded: the game draws nothing

    void clear() {
        rects.clear();
        texts.clear();
        sprites.clear();
        order.clear();
        spritesNotLoaded = 0;
    }
    // The texts whose resolved string is `text`, in drawing order.
    std::vector<const DrawnText*> textsReading(const std::string& text) const;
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
    std::string_view entry;  // the label begun, as gameTextLabel names it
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
        entry = {};
        count = 0;
    }
};

// The texts of the float components formatted lately, by value and count of
// decimals: a page shows the same few numbers on every frame, and
// formatting a float is the dearest part of drawing a text.
class NumberTexts {
public:
    // The float in fixed notation with `decimals` (0 to 9) digits after the
    // point, as printf's "%.*f" writes it.
    std::string_view fixed(float value, int decimals);

private:
    struct Entry {
        std::uint32_t bits = 0;
        int decimals = -1;  // none formatted here yet
        std::uint8_t length = 0;
        char text[63];
    };
    std::array<Entry, 16> entries_{};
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
    Kept<Subtitle, 256> subtitles;          // the subtitles shown lately, in order; the last is on screen
    Kept<Notification, 256> notifications;  // the feed, oldest first

    TextStyle style;      // what the next drawn text takes
    TextCommand command;  // the text command being built
    NumberTexts numbers;
    std::map<std::string, TextureDictionary, std::less<>> textureDictionaries;  // found by any text, without a copy
    int textureLoadFrames = 2;

    // How long a feed notification stays on screen (the game's feed lets
    // posts go after some seconds; ours after this much game time).
    static constexpr std::uint32_t NotificationShowMs = 8000;

    // The subtitle on screen at game time `now`, or null.
    const Subtitle* subtitleOnScreen(std::uint64_t now) const;
    // The notifications still on screen at `now`, oldest first.
    std::vector<const Notification*> notificationsOnScreen(std::uint64_t now) const;

    void beginFrame();
};

// The game's own name of a text label the simulated game has ("STRING",
// "NUMBER", "CM_ITEM_COUNT"), which lives as long as the program; empty for
// a label it does not have.
std::string_view gameTextLabel(std::string_view entry);
// The visible text of a label the game has (a name from gameTextLabel) with
// its components, as the game's text labels make it: "STRING" shows its
// text component, "NUMBER" its number (a float with its count of decimals),
// "CM_ITEM_COUNT" two integers as "A / B". The text is written over `out`.
void resolveTextEntry(std::string_view label, std::span<const TextComponent> components, NumberTexts& numbers,
                      std::string& out);

// Texture sizes in pixels of the dictionaries the simulated game has;
// false for an unknown dictionary or texture.
bool textureSize(std::string_view dictionary, std::string_view texture, int& width, int& height);

// Whether the texture dictionary is in memory this frame: requested, known to
// the game and past its load frames.
bool dictionaryLoaded(Screen& screen, std::string_view name, std::uint32_t frame);

}  // namespace sim
