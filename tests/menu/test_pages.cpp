/*
 * Draws the test pages row by row and gives the engine a table from page number to drawing
 * function. A page function builds its page anew on each call and acts at once on what the row
 * functions return, so a report is recorded in the same call that drew the row. The records are
 * globals that the tests read and clear between steps.
 */
#include "test_pages.h"

#include <iterator>
#include <string>

#include "appearance/appearance.h"

namespace testpages {

std::vector<ValueReport> offsetReports;
int countActivations = 0;

// Clears the records only: an offset or centring already changed through the Rows page stays in
// appearance.
void reset() {
    offsetReports.clear();
    countActivations = 0;
}

namespace {

void StartPage() {
    titleRow("Start");
    linkRow(VEXLOR_LINK_LABEL("Long"), Long);
    linkRow(VEXLOR_LINK_LABEL("Rows"), Rows);
    linkRow(VEXLOR_LINK_LABEL("Breaks"), Breaks);
    linkRow(VEXLOR_LINK_LABEL("Empty"), Empty);
    linkRow(VEXLOR_LINK_LABEL("Deep"), Deep);
}

void RowsPage() {
    titleRow("Rows");
    if (actionRow("Count")) ++countActivations;
    linkRow(VEXLOR_LINK_LABEL("Deeper"), Deep);
    toggleRow("Centre options", &appearance.centreOptions);
    // The number is passed before the report is known, so a step to 0.01 shows as 1 only when the
    // page is next drawn.
    const ValueReport offset = valueRow("Offset", appearance.menuOffsetX * 100.0f, 0);
    if (offset != ValueReport::None) offsetReports.push_back(offset);
    if (offset == ValueReport::Right) appearance.menuOffsetX += 0.01f;
    if (offset == ValueReport::Left) appearance.menuOffsetX -= 0.01f;
}

void BreaksPage() {
    titleRow("Breaks");
    breakRow("---Top---");
    actionRow("One");
    actionRow("Two");
    breakRow("---Middle---");
    actionRow("Three");
    actionRow("Four");
    breakRow("---End---");
    breakRow("---Last---");
}

void LongPage() {
    // Built once and kept, so the character pointers handed to actionRow stay valid after the page
    // function returns.
    static const std::vector<std::string> Labels = [] {
        std::vector<std::string> labels;
        for (int n = 1; n <= 18; ++n) labels.push_back("Row " + std::to_string(n));
        return labels;
    }();
    titleRow("Fifteen letters");
    for (const std::string& label : Labels) actionRow(label.c_str());
}

void DeepPage() {
    titleRow("Fourteen chars");
    actionRow("Bottom");
}

// Indexed by page number, so the order must follow the enum: 0 is no page and Empty has no
// function. The assertion below checks the length only, not the order.
constexpr PageFunction Pages[] = {nullptr, StartPage, RowsPage, BreaksPage, LongPage, nullptr, DeepPage};
static_assert(std::size(Pages) == Deep + 1);

}  // namespace

const PageCatalogue catalogue{Pages, std::size(Pages)};

}  // namespace testpages
