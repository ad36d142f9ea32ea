/*
 * Turns the script's drawing calls into records on the world's screen state: an ordered draw list
 * for the frame, plus subtitles and notifications. Text is built in steps, where a begin call
 * opens the single pending command, component calls append to it, and a matching draw call
 * resolves it into finished text. Style calls gather separately in one pending style that the next
 * _DRAW_TEXT takes. Sprites and texture sizes depend on whether their dictionary has loaded by the
 * current host frame.
 */
#include "world/screen.h"

#include "core/host.h"
#include "core/registry.h"

namespace sim {

namespace {
// What the game answers for a texture it does not have (or has not loaded).
constexpr int MissingTextureSize = 4;

// Displayed text, subtitles and notifications share this one command, so beginning any of them
// drops whatever an unfinished one had gathered. The target is remembered so that the ending call
// can tell whether it matches.
void beginCommand(const Call& c, TextCommand::Target target, const char* entry) {
    TextCommand& command = c.world.screen.command;
    command.reset();
    command.target = target;
    command.entry = gameTextLabel(entry);
    // An empty result from gameTextLabel is taken to mean the label is unknown, and is reported
    // here at the begin call rather than later at the draw.
    if (command.entry.empty()) c.fail("the game has no text label \"" + std::string(entry) + "\"");
}

// The slot of the command's next component, of that kind.
TextComponent& addComponent(const Call& c, TextComponent::Kind kind) {
    TextCommand& command = c.world.screen.command;
    // Any open target will do, since components are the same for all three kinds of text.
    if (command.target == TextCommand::None) c.fail("a text component without a text entry begun");
    return command.add(kind);
}

// Ends the command begun for `target`, writing its resolved text over `text`.
void finishCommand(const Call& c, TextCommand::Target target, const char* beginner, std::string& text) {
    TextCommand& command = c.world.screen.command;
    // Catches a mismatched pair, such as _SET_TEXT_ENTRY_2 followed by _DRAW_TEXT, as well as a
    // draw with nothing begun.
    if (command.target != target) c.fail(std::string("called without ") + beginner + " first");
    resolveTextEntry(command.entry, command.components(), c.world.screen.numbers, text);
    // Resolving has to come before this, because the reset discards the entry and components it
    // reads. A caller that wants the entry afterwards must copy it first.
    command.reset();
}

// These setters can come in any order before the draw. Subtitles and notifications neither read
// nor clear the style, so it stays pending across them.
void registerTextStyleNatives(Registry& r) {
    r.native<NativeId::SET_TEXT_FONT>([](const Call& c, int fontType) { c.world.screen.style.font = fontType; });
    r.native<NativeId::SET_TEXT_SCALE>([](const Call& c, float scale, float size) {
        c.world.screen.style.scaleX = scale;
        c.world.screen.style.scaleY = size;
    });
    r.native<NativeId::SET_TEXT_COLOUR>([](const Call& c, int red, int green, int blue, int alpha) {
        c.world.screen.style.colour = Rgba{red, green, blue, alpha};
    });
    r.native<NativeId::SET_TEXT_WRAP>([](const Call& c, float start, float end) {
        c.world.screen.style.wrapStart = start;
        c.world.screen.style.wrapEnd = end;
    });
    r.native<NativeId::SET_TEXT_CENTRE>([](const Call& c, bool align) { c.world.screen.style.centre = align; });
    r.native<NativeId::SET_TEXT_DROPSHADOW>([](const Call& c, int distance, int r, int g, int b, int a) {
        TextStyle& s = c.world.screen.style;
        s.dropShadowDistance = distance;
        s.dropShadowColour = Rgba{r, g, b, a};
        // The distance is the switch: 0 or less stores the colour but leaves the shadow off, while
        // 2 turns it on.
        s.dropShadow = s.dropShadowDistance > 0;
    });
    r.native<NativeId::SET_TEXT_EDGE>([](const Call& c, int p0, int r, int g, int b, int a) {
        TextStyle& s = c.world.screen.style;
        s.edgeSize = p0;
        s.edgeColour = Rgba{r, g, b, a};
        // Follows the same rule as the shadow, with a size above 0 turning the edge on.
        s.edge = s.edgeSize > 0;
    });
    // No setter turns the outline off again; it ends with the style reset in _DRAW_TEXT.
    r.native<NativeId::SET_TEXT_OUTLINE>([](const Call& c) { c.world.screen.style.outline = true; });
}

void registerTextCommandNatives(Registry& r) {
    r.native<NativeId::_SET_TEXT_ENTRY>(
        [](const Call& c, const char* text) { beginCommand(c, TextCommand::Display, text); });
    r.native<NativeId::_SET_TEXT_ENTRY_2>(
        [](const Call& c, const char* GxtEntry) { beginCommand(c, TextCommand::SubtitleText, GxtEntry); });
    r.native<NativeId::_SET_NOTIFICATION_TEXT_ENTRY>(
        [](const Call& c, const char* text) { beginCommand(c, TextCommand::NotificationText, text); });
    r.native<NativeId::ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME>(
        // A new component's text is empty: appending writes it.
        [](const Call& c, const char* text) { addComponent(c, TextComponent::Text).text.append(text); });
    r.native<NativeId::ADD_TEXT_COMPONENT_INTEGER>(
        [](const Call& c, int value) { addComponent(c, TextComponent::Integer).integer = value; });
    r.native<NativeId::ADD_TEXT_COMPONENT_FLOAT>([](const Call& c, float value, int decimalPlaces) {
        TextComponent& part = addComponent(c, TextComponent::Float);
        part.real = value;
        part.decimals = decimalPlaces;
    });
    r.native<NativeId::_DRAW_TEXT>([](const Call& c, float x, float y, int /*p2*/) {
        Screen& screen = c.world.screen;
        // Tested here, ahead of next(), because finishCommand makes the same test only after a
        // slot in the frame's list has been taken.
        if (screen.command.target != TextCommand::Display) c.fail("called without _SET_TEXT_ENTRY first");
        DrawnText& text = screen.frame.texts.next();
        // Copied before finishCommand, which clears the command.
        text.entry = screen.command.entry;
        finishCommand(c, TextCommand::Display, "_SET_TEXT_ENTRY", text.text);
        text.x = x;
        text.y = y;
        text.style = screen.style;
        screen.style = TextStyle{};  // the game consumes the style with the text
        // The slot is already in the list, so its index is one less than the size: a third text is
        // recorded as index 2.
        screen.frame.order.push_back(DrawItem{DrawItem::Text, screen.frame.texts.size() - 1});
    });
    r.native<NativeId::_DRAW_SUBTITLE_TIMED>([](const Call& c, int duration, bool /*drawImmediately*/) {
        Subtitle s;
        finishCommand(c, TextCommand::SubtitleText, "_SET_TEXT_ENTRY_2", s.text);
        s.durationMs = static_cast<std::uint32_t>(duration);
        s.shownAt = c.host.gameTime();
        c.world.screen.subtitles.push_back(std::move(s));
    });
    r.native<NativeId::_DRAW_NOTIFICATION>([](const Call& c, bool /*blink*/, bool /*p1*/) -> int {
        Screen& screen = c.world.screen;
        Notification n;
        finishCommand(c, TextCommand::NotificationText, "_SET_NOTIFICATION_TEXT_ENTRY", n.text);
        n.postedAt = c.host.gameTime();
        // Numbering starts at 1 when total() is 0, so the first notification's id is distinct from
        // 0.
        n.id = static_cast<int>(screen.notifications.total()) + 1;
        // Read out before the notification is moved into the list, so the return doesn't touch a
        // moved-from object.
        const int id = n.id;
        screen.notifications.push_back(std::move(n));
        return id;
    });
}

void registerShapeNatives(Registry& r) {
    r.native<NativeId::DRAW_RECT>(
        [](const Call& c, float x, float y, float width, float height, int r, int g, int b, int a, bool /*p8*/) {
            DrawList& frame = c.world.screen.frame;
            // The index is taken before the rectangle is added, so no 1 is subtracted: with three
            // rectangles present, the new one is index 3. Swapping these two lines would make the
            // order entry point past the end.
            frame.order.push_back(DrawItem{DrawItem::Rect, frame.rects.size()});
            frame.rects.push_back(DrawnRect{x, y, width, height, Rgba{r, g, b, a}});
        });
    r.native<NativeId::DRAW_SPRITE>([](const Call& c, const char* textureDict, const char* textureName, float screenX,
                                       float screenY, float width, float height, float heading, int red, int green,
                                       int blue, int alpha, bool /*p11*/, int /*p12*/) {
        Screen& screen = c.world.screen;
        // A sprite whose dictionary isn't loaded is only counted; it gets no slot and no place in
        // the drawing order.
        if (!dictionaryLoaded(screen, textureDict, c.host.frame())) {
            ++screen.frame.spritesNotLoaded;
            return;
        }
        DrawnSprite& s = screen.frame.sprites.next();
        s.dictionary.assign(textureDict);
        s.texture.assign(textureName);
        s.x = screenX;
        s.y = screenY;
        s.width = width;
        s.height = height;
        s.heading = heading;
        s.colour = Rgba{red, green, blue, alpha};
        screen.frame.order.push_back(DrawItem{DrawItem::Sprite, screen.frame.sprites.size() - 1});
    });
    r.native<NativeId::REQUEST_STREAMED_TEXTURE_DICT>([](const Call& c, const char* textureDict, bool /*p1*/) {
        Screen& screen = c.world.screen;
        TextureDictionary& d = screen.textureDictionaries[textureDict];
        ++d.requests;
        // Repeat requests are counted but keep the first load frame. With textureLoadFrames at 3,
        // a request on frame 10 sets frame 13, and asking again on frame 11 leaves it there;
        // without this return, a script asking on every frame would keep pushing the load back.
        if (d.requested) return;
        d.requested = true;
        d.loadsAtFrame = c.host.frame() + static_cast<std::uint32_t>(screen.textureLoadFrames);
    });
    r.native<NativeId::HAS_STREAMED_TEXTURE_DICT_LOADED>([](const Call& c, const char* textureDict) -> bool {
        // Uses the same test as DRAW_SPRITE, so the two agree within a frame.
        return dictionaryLoaded(c.world.screen, textureDict, c.host.frame());
    });
    r.native<NativeId::GET_TEXTURE_RESOLUTION>(
        [](const Call& c, const char* textureDict, const char* textureName) -> Vector3 {
            int width = MissingTextureSize, height = MissingTextureSize;
            // The size is looked up only once the dictionary is loaded. Both values are set again
            // on failure, so a partly written size can't get out.
            if (!dictionaryLoaded(c.world.screen, textureDict, c.host.frame()) ||
                !textureSize(textureDict, textureName, width, height))
                width = height = MissingTextureSize;
            return vector3(static_cast<float>(width), static_cast<float>(height), 0.0f);
        });
    r.native<NativeId::GET_SCREEN_RESOLUTION>([](const Call& c, int* x, int* y) {
        *x = c.world.screen.width;
        *y = c.world.screen.height;
    });
}
}  // namespace

void registerScreenNatives(Registry& r) {
    registerTextStyleNatives(r);
    registerTextCommandNatives(r);
    registerShapeNatives(r);
}

}  // namespace sim
