// The drawing primitives of the menu: the text style reset and thin
// wrappers over the game's text, rectangle and sprite natives. The frame,
// the rows and the typed-text overlay draw through these and nothing else.
//
// None of them sets a style unless its name says so: the game consumes the
// text style with each drawn text, so every text is drawn after
// resetTextStyle and its own font, scale, colour and centring calls.
#pragma once

#include <cstdint>

// The screen size in pixels, read by drawMenuFrame on every frame.
extern std::int32_t screenWidth;
extern std::int32_t screenHeight;

// Font 0, scale 0.4, white, wrap 0 to 1, not centred, no drop shadow, no
// edge, outline.
void resetTextStyle();

// The text through the "STRING" entry at (x, y).
void drawText(const char* text, float x, float y);

// The value with `decimals` decimals through the "NUMBER" entry, at x and
// the y of the row being drawn (MenuState::rowY).
void drawNumber(float value, std::int32_t decimals, float x);

void drawRect(float x, float y, float width, float height, std::int32_t red, std::int32_t green, std::int32_t blue,
              std::int32_t alpha);
void setTextColour(std::int32_t red, std::int32_t green, std::int32_t blue, std::int32_t alpha);

// Always opaque (alpha 255).
void drawSprite(const char* dictionary, const char* texture, float x, float y, float width, float height,
                float heading, std::int32_t red, std::int32_t green, std::int32_t blue);
