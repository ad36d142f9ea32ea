// The drawing primitives: each is one or a few native calls with the
// arguments every use shares.
#include "menu/draw.h"

#include "host/natives.h"
#include "menu/menu_state.h"

// drawScrollSprite divides by both sizes, so they must be read from the game before it runs.
std::int32_t screenWidth = 0;
std::int32_t screenHeight = 0;

void resetTextStyle() {
    SET_TEXT_FONT(0);
    SET_TEXT_SCALE(0.4f, 0.4f);
    SET_TEXT_COLOUR(255, 255, 255, 255);
    SET_TEXT_WRAP(0.0f, 1.0f);
    SET_TEXT_CENTRE(false);
    SET_TEXT_DROPSHADOW(0, 0, 0, 0, 0);
    SET_TEXT_EDGE(0, 0, 0, 0, 0);
    // Takes no argument, so a caller cannot switch the outline off again afterwards, unlike font,
    // scale or colour.
    SET_TEXT_OUTLINE();
}

void drawNumber(float value, std::int32_t decimals, float x) {
    _SET_TEXT_ENTRY("NUMBER");
    // Fills the entry opened above, so it must come before the draw call.
    ADD_TEXT_COMPONENT_FLOAT(value, decimals);
    _DRAW_TEXT(x, menuState.rowY, 0);
}

void drawSprite(const char* dictionary, const char* texture, float x, float y, float width, float height,
                float heading, std::int32_t red, std::int32_t green, std::int32_t blue) {
    // Width and height are screen fractions: 64 pixels on a 1920-pixel screen is 0.033.
    DRAW_SPRITE(dictionary, texture, x, y, width, height, heading, red, green, blue, 255, false, 0);
}
