// The menu frame: title box, background, footer with its line and row
// counter, the scroll sprite of long pages and the selection box. It is
// drawn before the page runs, so it shows the row count of the previous
// frame and the cursor that the previous navigation left.
#include <algorithm>

#include "appearance/appearance.h"
#include "host/natives.h"
#include "menu/draw.h"
#include "menu/layout.h"
#include "menu/menu.h"
#include "menu/menu_state.h"

namespace {
constexpr const char* MenuTextures = "CommonMenu";
constexpr const char* ArrowTexture = "arrowright";
constexpr const char* UpDownTexture = "shop_arrows_upANDdown";

constexpr float TitleBoxY = 0.1175f;
constexpr float TitleBoxHeight = 0.083f;
constexpr float BackgroundTop = 0.159f;
constexpr float FooterHeight = 0.0345f;
constexpr float FooterLineTop = 0.16f;
constexpr float FooterLineFullY = 0.65f;  // the line's y once 14 or more rows fill the window
constexpr float FooterLineHeight = 0.0022f;
constexpr float CounterAboveFooterCentre = 0.0124f;

void rect(float x, float y, float width, float height, const ColourSlot& c) {
    drawRect(x, y, width, height, c.red, c.green, c.blue, c.alpha);
}

// "arrowright" turned to point up on the first row and down on the last;
// the double arrow in between. Its size is always the double arrow's.
void drawScrollSprite(float x, float y) {
    const Vector3 size = GET_TEXTURE_RESOLUTION(MenuTextures, UpDownTexture);
    const float width = size.x / static_cast<float>(screenWidth);
    const float height = size.y / static_cast<float>(screenHeight);
    const char* texture = UpDownTexture;
    float heading = 0.0f;
    if (menuState.currentOption == 1) {
        texture = ArrowTexture;
        heading = 270.0f;
    } else if (menuState.currentOption == menuState.previousOptionCount) {
        texture = ArrowTexture;
        heading = 90.0f;
    }
    const ColourSlot& tint = appearance.titleBoxColour;
    drawSprite(MenuTextures, texture, x, y, width, height, heading, tint.red, tint.green, tint.blue);
}

void drawCounter(float x, float footerY) {
    resetTextStyle();
    SET_TEXT_FONT(0);
    SET_TEXT_SCALE(0.0f, 0.26f);
    const ColourSlot& c = appearance.counterColour;
    setTextColour(c.red, c.green, c.blue, c.alpha);
    _SET_TEXT_ENTRY("CM_ITEM_COUNT");
    ADD_TEXT_COMPONENT_INTEGER(menuState.currentOption);
    ADD_TEXT_COMPONENT_INTEGER(menuState.previousOptionCount);
    _DRAW_TEXT(x, footerY - CounterAboveFooterCentre, 0);
}

}  // namespace

void drawOpenMenuFrame() {
    // Requested on every open frame until loaded; never released.
    if (!HAS_STREAMED_TEXTURE_DICT_LOADED(MenuTextures)) REQUEST_STREAMED_TEXTURE_DICT(MenuTextures, false);

    const float x = appearance.menuOffsetX + layout::CentreX;
    const float w = layout::MenuWidth;
    const float rows = static_cast<float>(std::min<int>(menuState.previousOptionCount, VisibleRows));
    const float slot = static_cast<float>(std::min<int>(menuState.currentOption, VisibleRows));
    const float listHeight = rows * layout::RowHeight;
    const float footerY = layout::SelectionTop + (rows + 1.0f) * layout::RowHeight;

    rect(x, TitleBoxY, w, TitleBoxHeight, appearance.titleBoxColour);
    rect(x, BackgroundTop + listHeight * 0.5f, w, listHeight, appearance.backgroundColour);
    rect(x, footerY, w, FooterHeight, appearance.backgroundColour);
    const float lineY = menuState.previousOptionCount >= VisibleRows ? FooterLineFullY : FooterLineTop + listHeight;
    drawRect(x, lineY, w, FooterLineHeight, 255, 255, 255, 255);

    // The sprite sits in the middle of the footer, beside the counter.
    if (menuState.previousOptionCount > VisibleRows && HAS_STREAMED_TEXTURE_DICT_LOADED(MenuTextures))
        drawScrollSprite(x, footerY);

    drawCounter(appearance.menuOffsetX + layout::CounterX, footerY);

    rect(x, layout::SelectionTop + slot * layout::RowHeight, w, layout::RowHeight, appearance.selectionBoxColour);
}
