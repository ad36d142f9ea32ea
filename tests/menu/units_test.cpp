// Single units of the menu engine, linked directly and run on the simulated
// script fiber: the window over a page longer than any of the catalogue's,
// and the page stack at its deepest level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/host.h"
#include "menu/menu_state.h"
#include "menu/navigation.h"
#include "menu/rows.h"
#include "support/script_probe.h"

namespace {

const char* const Labels[] = {"R1",  "R2",  "R3",  "R4",  "R5",  "R6",  "R7",  "R8",  "R9",
                              "R10", "R11", "R12", "R13", "R14", "R15", "R16", "R17", "R18",
                              "R19", "R20", "R21", "R22", "R23", "R24", "R25"};
static_assert(sizeof Labels / sizeof Labels[0] == 25);

struct Drawn {
    std::string label;
    float y;
    std::string entry;  // "STRING" for a label, "NUMBER" for a value
};

// One frame of a page of 25 rows with the cursor on `cursor`: option rows,
// but row `valueRowAt` (if any) is a value row and the one after it a toggle.
std::vector<Drawn> drawTwentyFiveRows(std::uint16_t cursor, int valueRowAt = 0) {
    sim::Host host;
    probe::start(host, [cursor, valueRowAt] {
        menuState = MenuState{};
        menuState.currentPage = FirstPage;
        menuState.currentOption = cursor;
        int index = 0;
        for (const char* label : Labels) {
            ++index;
            std::uint8_t flag = 1;
            if (index == valueRowAt) {
                valueRow(label, 14.0f, 0);
                EXPECT_EQ(menuState.rowY, 0.0f) << "outside the window a row has no y";
            } else if (index == valueRowAt + 1 && valueRowAt != 0) {
                toggleRow(label, &flag);
            } else {
                actionRow(label);
            }
        }
    });
    host.runFrames(2);
    probe::stop(host);
    EXPECT_FALSE(host.failed()) << host.failure();
    std::vector<Drawn> drawn;
    for (const sim::DrawnText& t : host.world.screen.frame.texts) drawn.push_back({t.text, t.y, std::string(t.entry)});
    return drawn;
}

// cursor   rows drawn   slot of the first
//  1       1 to 14      1
//  14      1 to 14      1
//  15      2 to 15      1
//  20      7 to 20      1 (the cursor's row in slot 14)
//  25      12 to 25     1
TEST(MenuWindow, ShowsTheFourteenRowsEndingAtTheCursorOnAPageOfTwentyFive) {
    struct Case {
        std::uint16_t cursor;
        int first, last;
    };
    for (const Case& c : {Case{1, 1, 14}, Case{14, 1, 14}, Case{15, 2, 15}, Case{20, 7, 20}, Case{25, 12, 25}}) {
        SCOPED_TRACE("cursor " + std::to_string(c.cursor));
        const std::vector<Drawn> drawn = drawTwentyFiveRows(c.cursor);
        ASSERT_EQ(drawn.size(), static_cast<std::size_t>(c.last - c.first + 1));
        for (std::size_t n = 0; n < drawn.size(); ++n) {
            EXPECT_EQ(drawn[n].label, Labels[c.first - 1 + static_cast<int>(n)]);
            EXPECT_NEAR(drawn[n].y, 0.125f + static_cast<float>(n + 1) * 0.035f, 1e-5) << drawn[n].label;
        }
    }
}

// With the cursor on row 20, rows 1 to 6 lie outside the window: the value
// row 5 draws neither its label nor its number, the toggle row 6 no "ON".
TEST(MenuWindow, ARowOutsideItDrawsNeitherItselfNorWhatStandsBesideIt) {
    const std::vector<Drawn> drawn = drawTwentyFiveRows(20, 5);
    std::vector<std::string> labels;
    for (const Drawn& d : drawn) {
        EXPECT_EQ(d.entry, "STRING") << d.label;
        labels.push_back(d.label);
    }
    EXPECT_EQ(labels, std::vector<std::string>(Labels + 6, Labels + 20)) << "rows 7 to 20";
}

// The catalogue nests three levels deep; a page that asked for a twentieth
// level would have nowhere to save the way back, so the request is dropped
// and nothing past the arrays is written (savedOption[0] follows
// savedPage[19] in memory).
TEST(MenuPageStack, RefusesALevelBeyondItsNineteenAndWritesNothingPastIt) {
    pageStack = PageStack{};
    menuState = MenuState{};
    // Page numbers of no catalogue: the engine only stores and restores them.
    constexpr PageNumber Parent = 2, Child = 5, Grandchild = 6;
    menuState.currentPage = Parent;
    menuState.currentOption = 4;
    pageStack.depth = 18;
    pageStack.savedOption[0] = 1234;

    menuState.pendingPage = Child;
    enterPage();  // the 19th level: allowed
    EXPECT_EQ(pageStack.depth, 19);
    EXPECT_EQ(pageStack.savedPage[19], Parent);
    EXPECT_EQ(pageStack.savedOption[19], 4);
    EXPECT_EQ(menuState.currentPage, Child);
    EXPECT_EQ(menuState.currentOption, 1);

    menuState.currentOption = 3;
    menuState.optionCounter = 4;
    menuState.pendingPage = Grandchild;
    enterPage();  // a 20th: refused
    EXPECT_EQ(pageStack.depth, 19);
    EXPECT_EQ(menuState.currentPage, Child);
    EXPECT_EQ(menuState.currentOption, 3);
    EXPECT_EQ(menuState.optionCounter, 4);
    EXPECT_EQ(menuState.pendingPage, 0);
    EXPECT_EQ(pageStack.savedOption[0], 1234);
    EXPECT_EQ(pageStack.savedPage[0], 0);
}

}  // namespace
