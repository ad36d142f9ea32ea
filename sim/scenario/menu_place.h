// Where the menu stands, as one frame shows it: open or closed, the page's
// title, its row counter and the row on the highlight. The preview checks
// a reload against it; the page reads it back for its tests.
#pragma once

#include <string>

namespace sim {

struct DrawList;

struct Place {
    bool menuOpen = false;   // the frame has the menu's row counter
    std::string title;       // the first text after the counter: the page's title
    int row = 0;             // the counter's cursor ("3 / 6": 3)
    std::string counter;     // the counter as drawn
    std::string selected;    // the text on the highlight: the row's label
    // "the menu closed", or "\"Einstellungen\" at row 3 / 6 (\"Menu Position\")"
    std::string describe() const;
};
Place placeOf(const DrawList& frame);
// The same page and row: both closed, or the same title and cursor (a
// label the new build renamed, or rows it added below, do not count).
bool samePlace(const Place& a, const Place& b);

}  // namespace sim
