// The page catalogue: every page's title and labels as the user reads
// them, the settings pages' choice of the edited slot, the welcome
// notification and the game-options page's reading of the world.
#include <string>
#include <vector>

#include "menu_fixture.h"

namespace {

using Pages = MenuTest;

struct PageCase {
    const char* name;
    std::vector<int> path;  // rows activated from the main page on
    const char* title;      // null: no title
    std::vector<std::string> rows;
};

const std::vector<PageCase> PageCases = {
    {"MainPage", {}, "VexlorV1",
     {"Spiel Optionen  ~b~>", "Coming Soon  ~b~>", "Recovery  ~b~>", "Online Player  ~b~>", "Einstellungen  ~b~>",
      "--YouTube Vexlor--  ~b~>"}},
    {"SettingsPage", {5}, "Einstellungen",
     {"Menu Farben  ~b~>", "Menu Schriftarten  ~b~>", "Centre Titel", "Centre Options", "Centre Breaks",
      "Menu Position"}},
    {"ColoursPage", {5, 1}, "Menu Farben",
     {"Title Box  ~b~>", "Background  ~b~>", "Title Text  ~b~>", "Option Text  ~b~>", "Selected Text  ~b~>",
      "Option Breaks  ~b~>", "Option Count  ~b~>", "Selection Box  ~b~>", "Rainbow"}},
    {"SetColourPage", {5, 1, 1}, "Set Colour", {"Rot", "Gruen", "Blau", "Deckkraft"}},
    {"FontsPage", {5, 2}, "Menu Fonts",
     {"Title  ~b~>", "Options  ~b~>", "Selected Option  ~b~>", "Option Breaks  ~b~>"}},
    {"SetFontPage", {5, 2, 1}, "Set Font", {"Normalish", "Impactish", "Italic", "Pricedown", "Caps", "Input Index"}},
    {"PlaceholderPage", {6}, nullptr, {}},
};

TEST_F(Pages, EveryPageShowsItsTitleAndRows) {
    // Each path starts from the main page on row 1 and returns there.
    openMenu();
    for (const PageCase& c : PageCases) {
        SCOPED_TRACE(c.name);
        for (int rowNumber : c.path) enter(rowNumber);
        if (c.title == nullptr) {
            EXPECT_EQ(title(), nullptr);
        } else {
            ASSERT_NE(title(), nullptr);
            EXPECT_EQ(title()->text, c.title);
        }
        EXPECT_EQ(rowLabels(), c.rows);
        EXPECT_EQ(counter(), std::make_pair(1, static_cast<int>(c.rows.size())));
        for (std::size_t n = 0; n < c.path.size(); ++n) tap("VK_NUMPAD0");
        goToRow(1);
    }
}

TEST_F(Pages, TheGameOptionsPageHasEighteenRows) {
    openMenu();
    enterFromMain(1);
    EXPECT_EQ(counter(), std::make_pair(1, 18));
    EXPECT_EQ(rowLabels().size(), 14u);
}

// The slot SetColourPage edits is the one of the row through which it was
// entered: its four values are that slot's defaults.
TEST_F(Pages, SetColourPageShowsTheSlotOfTheRowItWasEnteredThrough) {
    struct Case {
        int row;
        const char* slot;
        std::vector<std::string> values;
    };
    const Case cases[] = {
        {1, "titleBoxColour", {"167", "23", "172", "255"}},    {2, "backgroundColour", {"20", "20", "20", "200"}},
        {6, "breakColour", {"255", "255", "255", "240"}},      {8, "selectionBoxColour", {"255", "255", "255", "140"}},
    };
    openMenu();
    enterFromMain(5);
    enter(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        enter(c.row);
        ASSERT_EQ(title()->text, "Set Colour");
        std::vector<std::string> shown;
        for (const char* label : {"Rot", "Gruen", "Blau", "Deckkraft"}) {
            const sim::DrawnText* value = besideRow(label);
            shown.push_back(value != nullptr ? value->text : "(none)");
        }
        EXPECT_EQ(shown, c.values);
        tap("VK_NUMPAD0");
        ASSERT_EQ(cursor(), c.row);
    }
}

TEST_F(Pages, TheWelcomeNotificationIsPostedOncePerLoad) {
    openMenu();
    ASSERT_EQ(host.world.screen.notifications.size(), 1u);
    EXPECT_EQ(host.world.screen.notifications[0].text, "VexlorV1 by VexlorVexlor.");
    const auto posts = host.callsOf(NativeId::_DRAW_NOTIFICATION);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0]->num(0), 0);
    EXPECT_EQ(posts[0]->num(1), 1);

    tap("VK_NUMPAD0");  // closed
    run({"key down VK_NUMPAD4", "key down VK_NUMPAD6", "frames 1", "key up VK_NUMPAD4", "key up VK_NUMPAD6",
         "frames 3"});
    ASSERT_EQ(title()->text, "VexlorV1");
    enterFromMain(5);
    tap("VK_NUMPAD0");
    EXPECT_EQ(host.world.screen.notifications.size(), 1u) << "reopening and returning post nothing";

    run({"unload", "load"});
    openMenu();
    ASSERT_EQ(host.world.screen.notifications.size(), 2u) << "a new load posts it again";
    EXPECT_EQ(host.world.screen.notifications[1].text, "VexlorV1 by VexlorVexlor.");
}

// The hour and the visibility are the game's, read on every frame.
TEST_F(Pages, TheGameOptionsPageShowsTheGamesHourAndVisibility) {
    run({"set clock 14:37"});
    openMenu();
    enterFromMain(1);
    ASSERT_NE(besideRow("Stunde"), nullptr);
    EXPECT_EQ(besideRow("Stunde")->text, "14");
    EXPECT_EQ(besideRow("Zeit Geschwindigkeit")->text, "1.00");
    EXPECT_EQ(besideRow("Unsichtbar")->text, "OFF");
    EXPECT_EQ(host.callsOf(NativeId::GET_CLOCK_HOURS, host.frame()).size(), 2u)
        << "once at the page's start, once for the row";

    host.world.entities.player().visible = false;  // something else hid the character
    run({"set clock 3:00", "frames 1"});
    EXPECT_EQ(besideRow("Unsichtbar")->text, "ON");
    EXPECT_EQ(besideRow("Stunde")->text, "3");
}

// One reaction a frame, after the last row; switching the gravity gun on
// shows its subtitle once, switching it off shows nothing.
TEST_F(Pages, TheGravityGunRowShowsItsSubtitleOnlyWhenSwitchedOn) {
    openMenu();
    enterFromMain(1);
    for (int n = 0; n < 6; ++n) tap("VK_NUMPAD2");
    ASSERT_EQ(highlightedRow(), "Gravity Gun");
    select();
    EXPECT_EQ(besideRow("Gravity Gun")->text, "ON");
    ASSERT_EQ(host.world.screen.subtitles.size(), 1u);
    EXPECT_EQ(host.world.screen.subtitles[0].text, "Use Mr ~b~Pistol~s~ for Hax!");
    EXPECT_EQ(host.world.screen.subtitles[0].durationMs, 2000u);
    select();
    EXPECT_EQ(besideRow("Gravity Gun")->text, "OFF");
    EXPECT_EQ(host.world.screen.subtitles.size(), 1u);
}

TEST_F(Pages, RightOnTheHourRowStepsTheClockOncePerFrame) {
    run({"set clock 23:15"});
    openMenu();
    enterFromMain(1);
    taps("VK_NUMPAD2", 3);  // 2, 3, then past the break to 5
    frames(1);
    ASSERT_EQ(highlightedRow(), "Stunde");
    run({"pad down 190", "frames 2", "pad up 190", "frames 1"});
    const auto overrides = host.callsOf(NativeId::NETWORK_OVERRIDE_CLOCK_TIME);
    ASSERT_EQ(overrides.size(), 2u);
    EXPECT_EQ(overrides[0]->num(0), 0);  // 23 -> 0:00:00
    EXPECT_EQ(overrides[1]->num(0), 1);
    EXPECT_NE(overrides[0]->frame, overrides[1]->frame);
    EXPECT_EQ(besideRow("Stunde")->text, "1");
}

}  // namespace
