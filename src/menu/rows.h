// The row functions that pages are made of. Each call is one row of the
// page shown: it counts itself in MenuState::optionCounter (so while it
// draws, the counter is its own 1-based index), finds its slot in the
// 14-row window, draws itself selected or not, and, when it is the
// selected row, reads the controls and reports through the caller's flags.
// Rows only ever set a flag to 1; the caller clears it before the row.
//
// Visible window (c = currentOption, i = the row's index, 16-bit):
//
//   c          rows drawn         slot of row i
//   1 to 14    1 to 14            i
//   above 14   c - 13 to c        i - c + 14 (the selected row in slot 14)
//
// A row outside the window draws nothing, reacts to nothing and leaves
// MenuState::rowY at 0, so its indicator or value is not drawn either.
//
// Callers draw the title first, then the rows; toggleIndicator belongs
// right after the row it marks.
#pragma once

#include <cstddef>
#include <cstdint>

#include "menu/menu_state.h"

using RowAction = void (*)();

// True while the row just counted is the selected one (its index equals
// the cursor); pages ask it right after a row to react to that row.
bool isSelectedRow();

// linkPage of a row that leads nowhere.
inline constexpr std::int32_t NoLink = -1;

// The two suffixes of a linked label: an arrow, or dashes while the row is
// selected in font 2 or 7, which have no arrow glyph.
#define VEXLOR_LINK_ARROW "  ~b~>"
#define VEXLOR_LINK_DASHES "  ------"

// A constant label of a linked row with both suffixes joined on when the
// plug-in is compiled, so drawing it copies nothing.
struct LinkLabel {
    const char* withArrow;
    const char* withDashes;
};

// The joined texts fit in what a join at run time holds (49 characters), so
// they read the same as label + suffix joined by joinText.
template <std::size_t Arrow, std::size_t Dashes>
consteval LinkLabel linkLabelOf(const char (&withArrow)[Arrow], const char (&withDashes)[Dashes]) {
    static_assert(Arrow <= 50 && Dashes <= 50, "a linked label is longer than a join holds");
    return LinkLabel{withArrow, withDashes};
}
#define VEXLOR_LINK_LABEL(label) linkLabelOf(label VEXLOR_LINK_ARROW, label VEXLOR_LINK_DASHES)

// The page title: at scale 0.75 and y 0.1, or, when longer than 14
// characters, at the base scale 0.4 and y 0.13.
void titleRow(const char* title);

// A selectable row. When it is selected and select is pressed: *activated
// = 1, the action runs at once, and a link asks for linkPage (entered after
// the page has drawn). A linked label reads label + "  ~b~>", or
// label + "  ------" while it is selected in font 2 or 7.
void optionRow(const char* label, std::uint8_t* activated, RowAction action, std::int32_t linkPage);

// optionRow with a constant label that links to `page`.
void optionRow(const LinkLabel& label, std::uint8_t* activated, RowAction action, PageNumber page);

// optionRow with noAction that links to `page`, reporting into the shared
// MenuState::rowActivated that nobody reads.
void linkRow(const LinkLabel& label, PageNumber page);

// A separator that cannot be selected: the selected break row passes the
// cursor on (skipBreakRow).
void breakRow(const char* label);

// "OFF" (0), "ON" (1) or "??" beside the row just drawn.
void toggleIndicator(std::int32_t state);

// A row with a number beside it. When selected it reports at most one of,
// in this order: activated (select), right (pressed, else held), left
// (pressed, else held). It changes nothing itself.
void valueRow(const char* label, float value, std::int8_t decimals, std::uint8_t* activated, std::uint8_t* right,
              std::uint8_t* left);

// A row that flips *flag when activated and shows it as ON/OFF. Returns
// whether it was activated on this frame.
bool toggleRow(const char* label, std::uint8_t* flag);
bool toggleRow(const char* label, bool* flag);

void noAction();
