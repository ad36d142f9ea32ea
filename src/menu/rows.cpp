// The row functions, built on one counting primitive (countRow): count the
// row, place it in the window, then draw it and, when selected, react.
#include "menu/rows.h"

#include <cstring>

#include "appearance/appearance.h"
#include "host/natives.h"
#include "input/controls.h"
#include "menu/draw.h"
#include "menu/layout.h"
#include "menu/navigation.h"

namespace {
constexpr std::size_t LongTitle = 14;  // titles longer than this are drawn small
constexpr float BigTitleScale = 0.75f;
constexpr float BigTitleY = 0.1f;
constexpr float SmallTitleY = 0.13f;

// Counts the row and places it: true with rowY set when it lies in the
// window, false with rowY 0 when it does not.
[[gnu::always_inline]] inline bool countRow() {
    menuState.optionCounter = static_cast<std::uint16_t>(menuState.optionCounter + 1);
    menuState.rowY = 0.0f;
    const std::uint16_t c = menuState.currentOption;
    const std::uint16_t i = menuState.optionCounter;
    int slot;
    if (c > VisibleRows) {
        if (i < c - (VisibleRows - 1) || i > c) return false;
        slot = i - c + VisibleRows;
    } else {
        if (i > VisibleRows) return false;
        slot = i;
    }
    menuState.rowY = layout::RowTextTop + static_cast<float>(slot) * layout::RowHeight;
    return true;
}

// countRow for a row that can be selected: it also keeps the first and the
// last such row of the frame, whether it lies in the window or not.
[[gnu::always_inline]] inline bool countSelectableRow() {
    const bool visible = countRow();
    if (menuState.firstSelectableRow == 0) menuState.firstSelectableRow = menuState.optionCounter;
    menuState.lastSelectableRow = menuState.optionCounter;
    return visible;
}

[[gnu::always_inline]] inline void textStyle(FontSlot font, const ColourSlot& colour) {
    SET_TEXT_FONT(font);
    setTextColour(colour.red, colour.green, colour.blue, colour.alpha);
}

// Sets the centring and returns the x a label is drawn at.
[[gnu::always_inline]] inline float labelX(std::uint8_t centred) {
    if (centred) {
        SET_TEXT_CENTRE(true);
        return appearance.menuOffsetX + layout::CentreX;
    }
    return appearance.menuOffsetX + layout::LeftTextX;
}

bool besideVisibleRow() { return menuState.rowY > layout::ValueRowYAbove && menuState.rowY < layout::ValueRowYBelow; }

// Chosen before counting: will the next row be the selected one, drawn in a
// font without the arrow glyph?
bool nextRowTakesDashes() {
    const bool willBeSelected = static_cast<std::uint16_t>(menuState.optionCounter + 1) == menuState.currentOption;
    return willBeSelected && (appearance.selectedFont == 2 || appearance.selectedFont == 7);
}

// linkPage of a row that leads nowhere.
constexpr std::int32_t NoLink = -1;

// The counted row's style and, when it is selected, its reaction to select.
void styleAndReact(RowAction action, std::int32_t linkPage) {
    resetTextStyle();
    textStyle(appearance.optionFont, appearance.optionTextColour);
    if (isSelectedRow()) {
        textStyle(appearance.selectedFont, appearance.selectedTextColour);
        if (selectPressed()) {
            menuState.rowActivated = 1;
            action();
            if (linkPage != NoLink) menuState.pendingPage = linkPage;
        }
    }
}

[[gnu::always_inline]] inline void drawRowText(const char* text) { drawText(text, labelX(appearance.centreOptions), menuState.rowY); }

// Every selectable row: counted, placed, styled, reacting to select and
// drawn with `text`. The shared MenuState::rowActivated is cleared here and
// only here, before each such row, and set by the selected row when select
// is pressed: then the action runs at once and a link asks for its page,
// both before the label is drawn. Returns that report.
[[gnu::always_inline]] inline bool selectableRow(const char* text, RowAction action, std::int32_t linkPage) {
    menuState.rowActivated = 0;
    if (!countSelectableRow()) return false;
    styleAndReact(action, linkPage);
    drawRowText(text);
    return menuState.rowActivated != 0;
}
}  // namespace

bool isSelectedRow() { return menuState.currentOption == menuState.optionCounter; }

void noAction() {}

void titleRow(const char* title) {
    resetTextStyle();
    textStyle(appearance.titleFont, appearance.titleTextColour);
    const float x = labelX(appearance.centreTitle);
    if (std::strlen(title) > LongTitle) {
        drawText(title, x, SmallTitleY);
    } else {
        SET_TEXT_SCALE(BigTitleScale, BigTitleScale);
        drawText(title, x, BigTitleY);
    }
}

bool actionRow(const char* label, RowAction action) { return selectableRow(label, action, NoLink); }

// The suffix is chosen before the row counts itself: will it be the selected row?
bool linkRowOf(const char* withArrow, const char* withDashes, PageNumber page) {
    const char* text = nextRowTakesDashes() ? withDashes : withArrow;
    return selectableRow(text, noAction, static_cast<std::int32_t>(page));
}

namespace {
// The drawing of a break row in the window, apart from breakRow, so that a
// row outside it returns before anything is saved for the drawing.
[[gnu::noinline]] void drawBreakRow(const char* label) {
    resetTextStyle();
    textStyle(appearance.breakFont, appearance.breakColour);
    if (isSelectedRow()) {
        spendSelect();  // a heading selects nothing: the select is not left for the row it passes the cursor to
        skipBreakRow();
    }
    const float x = labelX(appearance.centreBreaks);
    drawText(label, x, menuState.rowY);
}
}  // namespace

void breakRow(const char* label) {
    if (countRow()) drawBreakRow(label);
}

//   state   text   colour
//   0       OFF    255, 102, 102, 250
//   1       ON     102, 255, 102, 250
//   other   ??     255, 255, 102, 250
void toggleIndicator(std::int32_t state) {
    if (!besideVisibleRow()) return;
    SET_TEXT_FONT(4);
    SET_TEXT_SCALE(0.34f, 0.34f);
    SET_TEXT_CENTRE(true);
    const char* text = "??";
    if (state == 0) {
        text = "OFF";
        setTextColour(255, 102, 102, 250);
    } else if (state == 1) {
        text = "ON";
        setTextColour(102, 255, 102, 250);
    } else {
        setTextColour(255, 255, 102, 250);
    }
    drawText(text, appearance.menuOffsetX + layout::ValueX, menuState.rowY);
}

ValueReport valueRow(const char* label, float value, std::int8_t decimals) {
    const bool activated = selectableRow(label, noAction, NoLink);
    if (besideVisibleRow()) {
        SET_TEXT_FONT(0);
        SET_TEXT_SCALE(0.26f, 0.26f);
        SET_TEXT_CENTRE(true);
        drawNumber(value, decimals, appearance.menuOffsetX + layout::ValueX);
    }
    if (!isSelectedRow()) return ValueReport::None;
    if (activated) return ValueReport::Activated;
    if (rightPressed() || rightHeld()) return ValueReport::Right;
    if (leftPressed() || leftHeld()) return ValueReport::Left;
    return ValueReport::None;
}

bool toggleRow(const char* label, std::uint8_t* flag) {
    const bool activated = selectableRow(label, noAction, NoLink);
    if (activated) *flag = !*flag;
    toggleIndicator(*flag);
    return activated;
}

bool toggleRow(const char* label, bool* flag) {
    std::uint8_t value = *flag ? 1 : 0;
    const bool activated = toggleRow(label, &value);
    *flag = value != 0;
    return activated;
}
