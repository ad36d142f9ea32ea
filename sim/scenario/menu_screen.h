// The menu as a person reads it off the screen: the rows of the window
// shown, top to bottom, the row under the selection box, and which rows are
// headings. It is read from one frame's draw list, so it shows the cursor
// that frame was drawn with: the menu draws before it reads the keys, and a
// move made in a frame shows from the next frame on.
//
// - The selection box is the first rectangle drawn after the row counter
//   (the "CM_ITEM_COUNT" text); no counter, no menu.
// - A row is a text of the "STRING" entry drawn after the box whose top
//   stands a whole number of row heights (the box's height) from the top of
//   the selected row's text, which the menu draws 0.0165 above the box's
//   centre. The first such text on a line is the row's label, a later one
//   its value ("OFF"). The titles above the rows stand off these lines.
// - A link row's text is its label, two spaces and a mark
//   ("Spiel Optionen  ~b~>"): a row reads as LABEL when its text is LABEL or
//   begins with LABEL and two spaces.
// - Headings (the menu's break rows, which the cursor passes over) are
//   drawn in a look of their own. The look (font, scale, colour, centring)
//   most rows off the box share is that of the rows; a row off the box in
//   another look is a heading. The row under the box is drawn in the
//   selected row's look, unless it is a heading, which keeps the headings'
//   look: it counts as a heading when its look is not the rows' and is that
//   of a heading off the box. A page whose headings look like its rows (the
//   fonts and colours pages can make them so) cannot be told apart.
// - The window holds 14 rows. Fewer on screen: they are the whole page.
#pragma once

#include <string>
#include <vector>

namespace sim {

struct DrawList;

inline constexpr int MenuWindowRows = 14;

struct MenuRow {
    std::string text;   // as drawn
    std::string label;  // the text without a link's mark
    bool heading = false;
};

struct MenuScreen {
    bool shown = false;         // a row counter and a selection box were drawn
    std::vector<MenuRow> rows;  // the window's rows, top to bottom
    int selected = -1;          // the row under the selection box; -1 when none is
    bool wholePage = false;     // fewer rows than the window holds: none is off screen

    // The row that reads `label`: its index, -1 when none does, -2 when several do.
    int find(const std::string& label) const;
    // The labels of the rows, then of the headings, quoted, for messages:
    // "Load Map Mod", "Stunde" and the headings "---Map Mods---".
    std::string labels() const;
};

MenuScreen readMenuScreen(const DrawList& frame);

}  // namespace sim
