// The row functions that pages are made of. Each call is one row of the
// page shown: it counts itself in MenuState::optionCounter (so while it
// draws, the counter is its own 1-based index), finds its slot in the
// 14-row window, draws itself selected or not, and, when it is the
// selected row, reads the controls and returns what happened on this frame.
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

// The action of a row that has none.
void noAction();

// True while the row just counted is the selected one (its index equals
// the cursor); pages ask it right after a row to react to that row.
bool isSelectedRow();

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

// The selectable rows report what happened on this frame as their result,
// in the manner of an immediate-mode button: a page reads as its rows and
// the reaction to each, `if (actionRow("Label")) doIt();`. Only the
// selected row reports, so at most one row of a frame does. A row outside
// the window reports nothing.

// A row that does something when selected: true on the frame select is
// pressed on it. `action`, if given, runs at that moment, before the label
// is drawn (for an effect that must come before the rows after it).
bool actionRow(const char* label, RowAction action = noAction);

// A row that leads to `page`, entered after the page has drawn: its label
// reads label + "  ~b~>", or label + "  ------" while it is selected in
// font 2 or 7. True on the frame select is pressed on it.
// Inline, so that a constant label's two texts are handed over as they are,
// with no LinkLabel made on the stack.
bool linkRowOf(const char* withArrow, const char* withDashes, PageNumber page);
inline bool linkRow(const LinkLabel& label, PageNumber page) { return linkRowOf(label.withArrow, label.withDashes, page); }

// A separator that cannot be selected: the selected break row passes the
// cursor on (skipBreakRow).
void breakRow(const char* label);

// "OFF" (0), "ON" (1) or "??" beside the row just drawn.
void toggleIndicator(std::int32_t state);

// What a value row reported on this frame: at most one, and select before
// right (pressed, else held) before left (pressed, else held), so holding
// right or left reports on every frame.
enum class ValueReport : std::uint8_t { None, Activated, Right, Left };

// A row with a number beside it. It changes nothing itself: the page
// applies what it reports.
ValueReport valueRow(const char* label, float value, std::int8_t decimals);

// A row that flips *flag when selected and shows it as ON/OFF. True on the
// frame it flipped it.
bool toggleRow(const char* label, std::uint8_t* flag);
bool toggleRow(const char* label, bool* flag);
