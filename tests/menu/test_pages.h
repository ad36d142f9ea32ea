// A small catalogue of pages of the menu tests' own, for the tests of the
// engine (navigation, break rows, the frame, the rows), so that they hold
// whatever the plug-in's pages come to hold:
//
//   page      title              rows
//   Start     "Start"            links "Long", "Rows", "Breaks", "Empty", "Deep"
//   Rows      "Rows"             action "Count", link "Deeper" (to Deep), toggle "Centre options"
//                                (flips Appearance::centreOptions), value "Offset" (the menu
//                                offset x 100; right and left step it by 0.01)
//   Breaks    "Breaks"           "---Top---", "One", "Two", "---Middle---", "Three", "Four",
//                                "---End---", "---Last---" (the "---" rows are break rows)
//   Long      "Fifteen letters"  action rows "Row 1" to "Row 18"
//   Empty     (no function: no title, no rows)
//   Deep      "Fourteen chars"   action "Bottom"
#pragma once

#include <vector>

#include "menu/menu.h"
#include "menu/rows.h"

namespace testpages {

enum Page : PageNumber { Start = FirstPage, Rows, Breaks, Long, Empty, Deep };

extern const PageCatalogue catalogue;

// What the rows of Rows reported since reset: each report of "Offset" but
// None, and how often "Count" was activated.
extern std::vector<ValueReport> offsetReports;
extern int countActivations;
void reset();

}  // namespace testpages
