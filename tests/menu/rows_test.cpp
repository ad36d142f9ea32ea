// The row functions as pages draw them, over whole frames of the engine on
// the tests' own pages (test_pages.h): titles, link suffixes, selected and
// unselected styles, value rows, toggles and break rows. The window over a
// long page is in frame_test.cpp, each call of each row kind in
// draw_calls_test.cpp.
#include <string>
#include <vector>

#include "appearance/appearance.h"
#include "menu_fixture.h"

namespace {

using Rows = EngineTest;

// A title of 14 characters or fewer is drawn large at y 0.1, one of 15 or
// more at the base scale at y 0.13.
//
//   page    title                characters   scale   y
//   Start   "Start"              5            0.75    0.1
//   Deep    "Fourteen chars"     14           0.75    0.1
//   Long    "Fifteen letters"    15           0.4     0.13
TEST_F(Rows, TitlesOfFourteenCharactersOrFewerAreLarge) {
    struct Case {
        const char* link;  // null: the first page
        const char* title;
        float scale, y;
    };
    const Case cases[] = {
        {nullptr, "Start", 0.75f, 0.1f}, {"Deep", "Fourteen chars", 0.75f, 0.1f}, {"Long", "Fifteen letters", 0.4f, 0.13f}};
    openMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        if (c.link != nullptr) goToPage({c.link});
        ASSERT_NE(title(), nullptr);
        EXPECT_EQ(title()->text, c.title);
        EXPECT_NEAR(title()->style.scaleY, c.scale, 1e-6);
        EXPECT_NEAR(title()->y, c.y, 1e-6);
        EXPECT_NEAR(title()->x, 0.16f, 1e-6) << "centred by default";
        if (c.link != nullptr) tap("VK_NUMPAD0");
    }
}

// The selected link reads label + "  ------" in the two fonts without the
// arrow glyph and label + "  ~b~>" in any other; the rows not selected keep
// the option font and the arrow.
//
//   selectedFont   suffix of the selected link
//   2              "  ------"
//   1              "  ~b~>"
//   7              "  ------"
//   0              "  ~b~>"
TEST_F(Rows, TheSelectedLinkLosesItsArrowInFontsTwoAndSeven) {
    openMenu();
    struct Case {
        int font;
        const char* suffix;
    };
    for (const Case& c : {Case{2, "  ------"}, Case{1, "  ~b~>"}, Case{7, "  ------"}, Case{0, "  ~b~>"}}) {
        SCOPED_TRACE("font " + std::to_string(c.font));
        appearance.selectedFont = c.font;
        frames(1);
        EXPECT_EQ(selectedRow(), std::string("Long") + c.suffix);
        EXPECT_EQ(row("Long")->style.font, c.font);
        const sim::DrawnText* other = row("Rows");
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(other->text, "Rows  ~b~>");
        EXPECT_EQ(other->style.font, 4) << "rows not selected keep optionFont";
    }
}

TEST_F(Rows, OnlyLinksHaveASuffix) {
    openMenu();
    goToPage({"Rows"});
    EXPECT_EQ(rowLabels(), (std::vector<std::string>{"Count", "Deeper  ~b~>", "Centre options", "Offset"}));
}

// The page steps the offset by 0.01 on each report of right or left and
// shows it x 100; the row itself changes nothing.
//
//   pad controls down (this frame)   report      value shown afterwards
//   223 select and 190 right         activated   0
//   190 right and 189 left           right       1
//   190 held for three frames        right each  4
TEST_F(Rows, AValueRowReportsSelectFirstThenRightThenLeftAndHeldCounts) {
    openMenu();
    goToPage({"Rows"});
    moveTo("Offset");
    ASSERT_NE(besideRow("Offset"), nullptr);
    EXPECT_EQ(besideRow("Offset")->text, "0");
    testpages::reset();

    run({"pad down 223", "pad down 190", "frames 1", "pad up 223", "pad up 190", "frames 1"});
    EXPECT_EQ(testpages::offsetReports, std::vector<ValueReport>{ValueReport::Activated});
    EXPECT_EQ(besideRow("Offset")->text, "0");

    run({"pad down 190", "pad down 189", "frames 1", "pad up 190", "pad up 189", "frames 1"});
    EXPECT_EQ(testpages::offsetReports, (std::vector<ValueReport>{ValueReport::Activated, ValueReport::Right}));
    EXPECT_EQ(besideRow("Offset")->text, "1");

    run({"pad down 190"});
    for (int n = 0; n < 3; ++n) {
        frames(1);
        EXPECT_EQ(soundsThisFrame(), std::vector<std::string>{"NAV_LEFT_RIGHT"}) << "frame " << n;
    }
    run({"pad up 190", "frames 1"});
    EXPECT_EQ(testpages::offsetReports.size(), 5u);
    EXPECT_EQ(besideRow("Offset")->text, "4");
    const sim::DrawnText* value = besideRow("Offset");
    EXPECT_EQ(value->style.font, 0);
    EXPECT_NEAR(value->style.scaleY, 0.26f, 1e-6);
    EXPECT_TRUE(value->style.centre);
    EXPECT_NEAR(value->x, 0.01f * 4 + 0.233f, 1e-5);
}

// An action row reports the frame select is pressed on it, and only while
// it is the selected row.
TEST_F(Rows, AnActionRowReportsSelectOnlyWhenSelected) {
    openMenu();
    goToPage({"Rows"});
    ASSERT_TRUE(isSelected("Count"));
    tap("VK_NUMPAD5");
    EXPECT_EQ(testpages::countActivations, 1);
    moveTo("Centre options");
    run({"pad down 223", "frames 1", "pad up 223", "frames 1"});
    EXPECT_EQ(testpages::countActivations, 1) << "select on another row";
    moveTo("Count");
    run({"pad down 223", "frames 1", "pad up 223", "frames 1"});
    EXPECT_EQ(testpages::countActivations, 2);
}

// A toggle flips its flag while it is drawn: rows after it in the same
// frame already follow the new setting, rows before it from the next frame.
TEST_F(Rows, AToggleTakesEffectFromTheNextRowDrawn) {
    openMenu();
    goToPage({"Rows"});
    moveTo("Centre options");
    ASSERT_EQ(besideRow("Centre options")->text, "OFF");
    run({"key tap VK_NUMPAD5", "frames 1"});
    EXPECT_FALSE(row("Count")->style.centre) << "drawn before the toggle";
    EXPECT_TRUE(row("Offset")->style.centre);
    EXPECT_NEAR(row("Offset")->x, 0.16f, 1e-5);
    EXPECT_EQ(besideRow("Centre options")->text, "ON");
    frames(1);
    EXPECT_TRUE(row("Count")->style.centre);
    EXPECT_NEAR(row("Count")->x, 0.16f, 1e-5);

    const sim::DrawnText* on = besideRow("Centre options");
    EXPECT_EQ(on->style.font, 4);
    EXPECT_NEAR(on->style.scaleY, 0.34f, 1e-6);
    EXPECT_EQ(on->style.colour.r, 102);
    EXPECT_EQ(on->style.colour.g, 255);
    EXPECT_EQ(on->style.colour.b, 102);
    EXPECT_EQ(on->style.colour.a, 250);
}

TEST_F(Rows, BreakRowsAreDrawnInTheBreakStyleEvenUnderTheCursor) {
    openMenu();
    goToPage({"Breaks"});
    const sim::DrawnText* first = row("---Top---");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(selectedRow(), "---Top---");
    EXPECT_EQ(first->style.font, 1);
    EXPECT_EQ(first->style.colour.a, 240);
    EXPECT_TRUE(first->style.centre);
    EXPECT_NEAR(first->x, 0.16f, 1e-6);
}

}  // namespace
