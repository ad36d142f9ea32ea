// The menu step and its moves: what the cursor and the page are between two
// frames. Pages draw in immediate mode; this file decides only where the
// cursor stands, which page is shown and how the stack grows and shrinks.
#include "menu/navigation.h"

#include <cstddef>

#include "appearance/rainbow.h"
#include "host/frontend_sound.h"
#include "host/natives.h"
#include "input/controls.h"
#include "menu/menu.h"
#include "menu/menu_state.h"

MenuState menuState{};
PageStack pageStack{};

namespace {
// Entry 0 is never written: the main page is the bottom of the stack.
constexpr std::int16_t DeepestLevel = PageStackSize - 1;

void playNavigationSound() { playFrontendSound("NAV_UP_DOWN"); }
void playBackSound() { playFrontendSound("BACK"); }

std::uint16_t as16(int value) { return static_cast<std::uint16_t>(value); }

void runPage(const PageCatalogue& catalogue, PageNumber page) {
    if (page < catalogue.count && catalogue.pages[page] != nullptr) catalogue.pages[page]();
}

// Every move plays its front-end sound (PLAY_SOUND_FRONTEND, sound id -1):
//
//   move                          sound               cursor afterwards          lastMove
//   openMenu (combination held,   FocusIn/HintCamSounds  1, on the main page     kept
//     no pause menu up)
//   moveUp                        NAV_UP_DOWN         currentOption - 1          Up
//   moveDown                      NAV_UP_DOWN         currentOption + 1          Down
//   wrapToLast                    NAV_UP_DOWN         the last selectable row    WrappedToLast
//   wrapToFirst                   NAV_UP_DOWN         the first selectable row   WrappedToFirst
//   goBack                        BACK                the parent's saved row     kept
//   closeMenu                     BACK                kept (menu closed)         kept
//
// Cursor arithmetic is 16-bit unsigned: up from 0 gives 65535.
//
// The menu does not open over the game's pause menu: navigation would close
// it again on the next frame, and a held combination would open and close it
// on every other frame, each time with a sound. The pause menu is asked only
// once the combination holds, so a closed frame without it makes no call.
void openMenu() {
    if (!openComboHeld()) return;
    if (IS_PAUSE_MENU_ACTIVE()) return;
    playFrontendSound("FocusIn", "HintCamSounds");
    pageStack.depth = 0;
    menuState.currentPage = FirstPage;
    menuState.currentOption = 1;
}

void moveUp() {
    menuState.currentOption = as16(menuState.currentOption - 1);
    menuState.lastMove = LastMove::Up;
    playNavigationSound();
}

void moveDown() {
    menuState.currentOption = as16(menuState.currentOption + 1);
    menuState.lastMove = LastMove::Down;
    playNavigationSound();
}

void wrapToLast(std::uint16_t row) {
    menuState.currentOption = row;
    menuState.lastMove = LastMove::WrappedToLast;
    playNavigationSound();
}

void wrapToFirst(std::uint16_t row) {
    menuState.currentOption = row;
    menuState.lastMove = LastMove::WrappedToFirst;
    playNavigationSound();
}

// The rows the wraps land on and turn at: the first and the last row of the
// previous frame that is not a break row. Break rows at the start or the
// end of a page (the game-options page has one and six) lie outside them,
// so the cursor wraps past them instead of running off the page. On a page
// whose first and last rows are selectable, and on one without rows, they
// are 1 and the row count, and the wrap tests are the plain equalities.
struct SelectableEnds {
    std::uint16_t first, last;
};

SelectableEnds selectableEnds() {
    const MenuState& m = menuState;
    return {m.previousFirstSelectable != 0 ? m.previousFirstSelectable : std::uint16_t{1},
            m.previousLastSelectable != 0 ? m.previousLastSelectable : m.previousOptionCount};
}

void goBack() {
    // depth only ever ranges over -1 to 19 (entry 0 holds 0, the closed menu),
    // so the reads stay inside the arrays.
    const std::int16_t level = pageStack.depth < 0 ? 0 : pageStack.depth;
    menuState.currentPage = as16(pageStack.savedPage[level]);
    menuState.currentOption = as16(pageStack.savedOption[level]);
    pageStack.depth = static_cast<std::int16_t>(pageStack.depth - 1);
    playBackSound();
}

// Cursor, stack and counters keep their values; openMenu resets what it needs.
void closeMenu() {
    ENABLE_ALL_CONTROL_ACTIONS(2);
    playBackSound();
    menuState.currentPage = ClosedPage;
}

// Each step runs even when an earlier one changed the page; up, down and
// back are tested one after another, so one frame can make two moves.
void navigateMenu() {
    menuState.previousOptionCount = menuState.optionCounter;
    menuState.optionCounter = 0;
    menuState.previousFirstSelectable = menuState.firstSelectableRow;
    menuState.previousLastSelectable = menuState.lastSelectableRow;
    menuState.firstSelectableRow = menuState.lastSelectableRow = 0;
    menuState.lastMove = LastMove::None;

    if (IS_PAUSE_MENU_ACTIVE()) closeMenu();

    DISPLAY_AMMO_THIS_FRAME(false);
    DISPLAY_CASH(false);
    SET_RADAR_ZOOM(0);

    suppressGameControls();

    // Up wraps on rows 1 to the first selectable row, down on the last
    // selectable row to the row count; a cursor outside the rows (0, or
    // beyond the count) moves by one.
    const SelectableEnds ends = selectableEnds();
    if (upPressed()) {
        if (menuState.currentOption >= 1 && menuState.currentOption <= ends.first) wrapToLast(ends.last);
        else moveUp();
    }
    if (downPressed()) {
        if (menuState.currentOption >= ends.last && menuState.currentOption <= menuState.previousOptionCount)
            wrapToFirst(ends.first);
        else moveDown();
    }
    if (backPressed()) {
        if (menuState.currentPage == FirstPage) closeMenu();
        else goBack();
    }
    if (menuState.currentPage != FirstPage && openComboHeld()) closeMenu();
}

// Kept out of menuStep, so that a frame of the closed menu does not pay for
// saving the registers the open menu's step needs.
[[gnu::noinline]] void stepOpenMenu(const PageCatalogue& catalogue) {
    runPage(catalogue, menuState.currentPage);
    enterPage();
    navigateMenu();
    advanceColourBeat();
}
}  // namespace

// While closed only the open test runs: no page, no navigation and no colour beat.
void menuStep(const PageCatalogue& catalogue) {
    if (menuState.currentPage == ClosedPage) openMenu();
    else stepOpenMenu(catalogue);
}

// The counter is zeroed here, before navigation rolls it over, so the new
// page starts with a row count of 0 and draws for the first time next frame.
void enterPage() {
    if (menuState.pendingPage == 0) return;
    if (pageStack.depth >= DeepestLevel) {
        // No level left to save the way back in: stay on this page.
        menuState.pendingPage = 0;
        return;
    }
    pageStack.depth += 1;
    pageStack.savedPage[pageStack.depth] = menuState.currentPage;
    pageStack.savedOption[pageStack.depth] = menuState.currentOption;
    menuState.currentPage = as16(menuState.pendingPage);
    menuState.currentOption = 1;
    menuState.optionCounter = 0;
    menuState.firstSelectableRow = menuState.lastSelectableRow = 0;
    menuState.pendingPage = 0;
}

//   lastMove                  currentOption
//   Up, WrappedToLast         - 1
//   Down, WrappedToFirst      + 1
//   None                      unchanged
void skipBreakRow() {
    switch (menuState.lastMove) {
        case LastMove::Up:
        case LastMove::WrappedToLast: menuState.currentOption = as16(menuState.currentOption - 1); break;
        case LastMove::Down:
        case LastMove::WrappedToFirst: menuState.currentOption = as16(menuState.currentOption + 1); break;
        case LastMove::None: break;
    }
}
