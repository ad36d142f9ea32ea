// The row functions as pages draw them: the 14-row window, link suffixes,
// selected and unselected styles, titles, value rows and toggles.
#include <string>
#include <vector>

#include "menu_fixture.h"

namespace {

using Rows = MenuTest;

const std::vector<std::string> GameOptionsRows = {
    "---Map Mods---",    "Load Map Mod",  "Teleportieren zum Map Mod", "---Wetter Optionen---", "Stunde",
    "Zeit Geschwindigkeit", "---Andere Mods---", "Unsichtbar", "Gravity Gun", "GTA 2 Kamera",
    "Massaker Mode",     "Erstelle Escort", "---Plugins---", "Plugin 1", "Plugin 2", "Plugin 3", "Plugin 4",
    "Plugin 5",
};

std::vector<std::string> gameOptionsRows(int first, int last) {
    return {GameOptionsRows.begin() + (first - 1), GameOptionsRows.begin() + last};
}

// The cursor never leaves rows 1 to 12 of the game-options page (the
// wraps pass over the six break rows at its end), so the window stays on
// rows 1 to 14 wherever it is; the window past row 14 is the engine's
// (tests/menu/units_test.cpp, a page of 25 rows).
//
//   move                            cursor   rows drawn
//   -                               1        1 to 14 (of 18)
//   up on row 1                     12       1 to 14
//   down on row 12                  2        1 to 14
TEST_F(Rows, TheGameOptionsPageKeepsItsFirstFourteenRowsInTheWindow) {
    openMenu();
    enterFromMain(1);
    struct Case {
        const char* move;  // null: none
        int cursor;
    };
    for (const Case& c : {Case{nullptr, 1}, Case{"VK_NUMPAD8", 12}, Case{"VK_NUMPAD2", 2}}) {
        SCOPED_TRACE("cursor " + std::to_string(c.cursor));
        if (c.move != nullptr) tap(c.move);
        frames(1);
        ASSERT_EQ(cursor(), c.cursor);
        EXPECT_EQ(rowLabels(), gameOptionsRows(1, 14));
    }
}

TEST_F(Rows, TitlesOfFourteenCharactersOrFewerAreLarge) {
    openMenu();
    ASSERT_NE(title(), nullptr);
    EXPECT_EQ(title()->text, "VexlorV1");
    EXPECT_NEAR(title()->style.scaleY, 0.75f, 1e-6);
    EXPECT_NEAR(title()->y, 0.1f, 1e-6);
    EXPECT_NEAR(title()->x, 0.16f, 1e-6);

    enterFromMain(1);
    ASSERT_NE(title(), nullptr);
    EXPECT_EQ(title()->text, "YouTube: Vexlor");  // 15 characters
    EXPECT_NEAR(title()->style.scaleY, 0.4f, 1e-6);
    EXPECT_NEAR(title()->y, 0.13f, 1e-6);
}

// "Selected Option" set to each font in turn on SetFontPage, then back on
// FontsPage with its row selected.
//
//   font row on SetFontPage   id   suffix of the selected link
//   "Caps"                    2    "  ------"
//   "Italic"                  1    "  ~b~>"
//   "Pricedown"               7    "  ------"
//   "Normalish"               0    "  ~b~>"
TEST_F(Rows, TheSelectedLinkLosesItsArrowInFontsTwoAndSeven) {
    openMenu();
    enterFromMain(5);
    enter(2);  // "Menu Schriftarten"
    ASSERT_EQ(title()->text, "Menu Fonts");
    struct Case {
        int fontRow, font;
        const char* suffix;
    };
    const Case cases[] = {{5, 2, "  ------"}, {3, 1, "  ~b~>"}, {4, 7, "  ------"}, {1, 0, "  ~b~>"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("font " + std::to_string(c.font));
        enter(3);  // "Selected Option"
        ASSERT_EQ(title()->text, "Set Font");
        goToRow(c.fontRow);
        select();
        tap("VK_NUMPAD0");
        ASSERT_EQ(title()->text, "Menu Fonts");
        ASSERT_EQ(cursor(), 3);
        const sim::DrawnText* selected = row(std::string("Selected Option") + c.suffix);
        ASSERT_NE(selected, nullptr) << "labels: " << ::testing::PrintToString(rowLabels());
        EXPECT_EQ(selected->style.font, c.font);
        const sim::DrawnText* other = row("Title  ~b~>");
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(other->style.font, 4) << "rows not selected keep optionFont";
    }
}

TEST_F(Rows, RowsWithoutALinkHaveNoSuffix) {
    openMenu();
    enterFromMain(5);
    enter(2);
    enter(1);
    EXPECT_EQ(rowLabels(),
              (std::vector<std::string>{"Normalish", "Impactish", "Italic", "Pricedown", "Caps", "Input Index"}));
}

// "Menu Position" shows menuOffsetX x 100 and steps it by 0.01 a report.
//
//   pad controls down (this frame)   report   value shown afterwards
//   223 select and 190 right         activated: nothing changes    0
//   190 right and 189 left           right                          1
//   190 held for three frames        right on each                  4
TEST_F(Rows, AValueRowReportsSelectFirstThenRightThenLeftAndHeldCounts) {
    openMenu();
    enterFromMain(5);
    tap("VK_NUMPAD8");  // wraps to row 6
    ASSERT_EQ(highlightedRow(), "Menu Position");
    ASSERT_NE(besideRow("Menu Position"), nullptr);
    EXPECT_EQ(besideRow("Menu Position")->text, "0");

    run({"pad down 223", "pad down 190", "frames 1", "pad up 223", "pad up 190", "frames 1"});
    EXPECT_EQ(besideRow("Menu Position")->text, "0");

    run({"pad down 190", "pad down 189", "frames 1", "pad up 190", "pad up 189", "frames 1"});
    EXPECT_EQ(besideRow("Menu Position")->text, "1");

    run({"pad down 190"});
    for (int n = 0; n < 3; ++n) {
        frames(1);
        EXPECT_EQ(soundsThisFrame(), std::vector<std::string>{"NAV_LEFT_RIGHT"}) << "frame " << n;
    }
    run({"pad up 190", "frames 1"});
    EXPECT_EQ(besideRow("Menu Position")->text, "4");
    const sim::DrawnText* value = besideRow("Menu Position");
    EXPECT_EQ(value->style.font, 0);
    EXPECT_NEAR(value->style.scaleY, 0.26f, 1e-6);
    EXPECT_TRUE(value->style.centre);
    EXPECT_NEAR(value->x, 0.01f * 4 + 0.233f, 1e-5);
}

// A toggle flips its flag while it is drawn: rows after it in the same
// frame already follow the new setting, rows before it from the next frame.
TEST_F(Rows, AToggleTakesEffectFromTheNextRowDrawn) {
    openMenu();
    enterFromMain(5);
    goToRow(4);  // "Centre Options"
    ASSERT_EQ(besideRow("Centre Options")->text, "OFF");
    run({"key tap VK_NUMPAD5", "frames 1"});
    EXPECT_FALSE(row("Menu Farben  ~b~>")->style.centre) << "drawn before the toggle";
    EXPECT_TRUE(row("Centre Breaks")->style.centre);
    EXPECT_NEAR(row("Menu Position")->x, 0.16f, 1e-5);
    EXPECT_EQ(besideRow("Centre Options")->text, "ON");
    frames(1);
    EXPECT_TRUE(row("Menu Farben  ~b~>")->style.centre);
    EXPECT_NEAR(row("Menu Farben  ~b~>")->x, 0.16f, 1e-5);

    const sim::DrawnText* on = besideRow("Centre Options");
    EXPECT_EQ(on->style.font, 4);
    EXPECT_NEAR(on->style.scaleY, 0.34f, 1e-6);
    EXPECT_EQ(on->style.colour.r, 102);
    EXPECT_EQ(on->style.colour.g, 255);
    EXPECT_EQ(on->style.colour.b, 102);
    EXPECT_EQ(on->style.colour.a, 250);
    const sim::DrawnText* centreTitle = besideRow("Centre Titel");
    ASSERT_NE(centreTitle, nullptr);
    EXPECT_EQ(centreTitle->text, "ON") << "the title is centred by default";
    EXPECT_EQ(besideRow("Centre Breaks")->text, "ON");
}

TEST_F(Rows, BreakRowsAreDrawnInTheBreakStyleEvenUnderTheCursor) {
    openMenu();
    enterFromMain(1);
    const sim::DrawnText* first = row("---Map Mods---");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(highlightedRow(), "---Map Mods---");
    EXPECT_EQ(first->style.font, 1);
    EXPECT_EQ(first->style.colour.a, 240);
    EXPECT_TRUE(first->style.centre);
    EXPECT_NEAR(first->x, 0.16f, 1e-6);
}

}  // namespace
