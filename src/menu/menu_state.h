// The menu's global state and the page stack.
//
// Both records are defined in navigation.cpp and zero when the plug-in
// loads (the menu starts closed). Navigation owns the page and the cursor
// between frames; the rows of the page shown count themselves in
// optionCounter and may move the cursor (break rows) while they draw. Only
// the script touches them.
#pragma once

#include <cstdint>

// A page is known to the engine by its number, its index in the page
// catalogue the frame loop hands to menuStep (src/menu/pages names them).
using PageNumber = std::uint16_t;
inline constexpr PageNumber ClosedPage = 0;  // the menu is closed
inline constexpr PageNumber FirstPage = 1;   // the page the menu opens on, the bottom of the page stack

enum class LastMove : std::uint8_t { None = 0, Up = 1, Down = 2, WrappedToLast = 3, WrappedToFirst = 4 };

struct MenuState {
    PageNumber currentPage;             // page shown; ClosedPage = menu closed
    std::uint16_t currentOption;        // 1-based selected row of the current page
    std::uint16_t optionCounter;        // rows drawn so far in this frame (a row's own index while it draws)
    std::uint16_t previousOptionCount;  // rows the page drew in the previous frame; 0 after entering a page
    LastMove lastMove;                  // what the last navigation did; read by break rows
    std::int32_t pendingPage;           // page an activated row asked to enter; 0 = none
    std::uint8_t rowActivated;          // shared activation flag pages hand to rows
    float rowY;                         // screen y of the row being drawn; 0 outside the window
    // The first and the last row of this frame that is not a break row (0:
    // none drawn yet), and the same of the previous frame: the wraps of
    // navigation pass over break rows at either end of a page.
    std::uint16_t firstSelectableRow;
    std::uint16_t lastSelectableRow;
    std::uint16_t previousFirstSelectable;
    std::uint16_t previousLastSelectable;
};

inline constexpr int PageStackSize = 20;

struct PageStack {
    std::int32_t savedPage[PageStackSize];    // page id of each level below the top
    std::int32_t savedOption[PageStackSize];  // cursor row of each saved level
    std::int16_t depth;                       // index of the top saved entry; 0 on the main page
};

inline constexpr int VisibleRows = 14;

extern MenuState menuState;
extern PageStack pageStack;
