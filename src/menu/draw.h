// The drawing primitives of the menu: the text style reset and thin
// wrappers over the game's text, rectangle and sprite natives. The frame,
// the rows and the typed-text overlay draw through these and nothing else.
//
// None of them sets a style unless its name says so: the game consumes the
// text style with each drawn text, so every text is drawn after
// resetTextStyle and its own font, scale, colour and centring calls.
#pragma once

#include <cstdint>

#include "host/natives.h"

// The screen size in pixels, read by drawMenuFrame on every frame.
extern std::int32_t screenWidth;
extern std::int32_t screenHeight;

// Font 0, scale 0.4, white, wrap 0 to 1, not centred, no drop shadow, no
// edge, outline.
void resetTextStyle();

// The wrappers below are inline: each is only its native calls, and the
// menu makes them for every row of every frame.

// The text through the "STRING" entry at (x, y).
inline void drawText(const char* text, float x, float y) {
    _SET_TEXT_ENTRY("STRING");
    ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME(text);
    _DRAW_TEXT(x, y, 0);
}

// The value with `decimals` decimals through the "NUMBER" entry, at x and
// the y of the row being drawn (MenuState::rowY).
void drawNumber(float value, std::int32_t decimals, float x);

inline void drawRect(float x, float y, float width, float height, std::int32_t red, std::int32_t green,
                     std::int32_t blue, std::int32_t alpha) {
    DRAW_RECT(x, y, width, height, red, green, blue, alpha, false);
}

inline void setTextColour(std::int32_t red, std::int32_t green, std::int32_t blue, std::int32_t alpha) {
    SET_TEXT_COLOUR(red, green, blue, alpha);
}

// Always opaque (alpha 255).
void drawSprite(const char* dictionary, const char* texture, float x, float y, float width, float height,
                float heading, std::int32_t red, std::int32_t green, std::int32_t blue);
