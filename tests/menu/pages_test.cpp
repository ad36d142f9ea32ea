// The page catalogue of the real plug-in: every page's title and labels as
// the user reads them, the settings pages' choice of the edited slot, the
// welcome notification and the game-options page's reading of the world.
// Pages are reached and rows chosen by their labels.
#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "menu_fixture.h"

namespace {

using Pages = MenuTest;

struct PageCase {
    const char* name;
    std::vector<const char*> path;  // the labels activated from the main page on
    const char* title;              // null: no title
    std::vector<std::string> rows;
};

void PrintTo(const PageCase& c, std::ostream* out) { *out << c.name; }

class EveryPage : public MenuTest, public ::testing::WithParamInterface<PageCase> {};

// Each page as its path leads there: its title, its rows as drawn (the
// first 14 of a longer page), and on the counter the cursor on row 1 over
// all its rows.
TEST_P(EveryPage, ShowsItsTitleAndRows) {
    const PageCase& c = GetParam();
    openMenu();
    for (const char* label : c.path) goToPage({label});
    if (c.title == nullptr) {
        EXPECT_EQ(title(), nullptr);
    } else {
        ASSERT_NE(title(), nullptr);
        EXPECT_EQ(title()->text, c.title);
    }
    const std::size_t shown = std::min<std::size_t>(c.rows.size(), 14);
    EXPECT_EQ(rowLabels(), std::vector<std::string>(c.rows.begin(), c.rows.begin() + static_cast<long>(shown)));
    EXPECT_EQ(counter(), std::make_pair(1, static_cast<int>(c.rows.size())));
}

const std::vector<std::string> GameOptionsRows = {
    "---Map Mods---", "Load Map Mod", "Teleportieren zum Map Mod", "---Wetter Optionen---", "Stunde",
    "Zeit Geschwindigkeit", "---Andere Mods---", "Unsichtbar", "Gravity Gun", "GTA 2 Kamera", "Massaker Mode",
    "Erstelle Escort", "---Plugins---", "Plugin 1", "Plugin 2", "Plugin 3", "Plugin 4", "Plugin 5",
};

INSTANTIATE_TEST_SUITE_P(
    Catalogue, EveryPage,
    ::testing::Values(
        PageCase{"MainPage", {}, "VexlorV1",
                 {"Spiel Optionen  ~b~>", "Coming Soon  ~b~>", "Recovery  ~b~>", "Online Player  ~b~>",
                  "Einstellungen  ~b~>", "--YouTube Vexlor--  ~b~>"}},
        PageCase{"SettingsPage", {"Einstellungen"}, "Einstellungen",
                 {"Menu Farben  ~b~>", "Menu Schriftarten  ~b~>", "Centre Titel", "Centre Options", "Centre Breaks",
                  "Menu Position"}},
        PageCase{"ColoursPage", {"Einstellungen", "Menu Farben"}, "Menu Farben",
                 {"Title Box  ~b~>", "Background  ~b~>", "Title Text  ~b~>", "Option Text  ~b~>",
                  "Selected Text  ~b~>", "Option Breaks  ~b~>", "Option Count  ~b~>", "Selection Box  ~b~>",
                  "Rainbow"}},
        PageCase{"SetColourPage", {"Einstellungen", "Menu Farben", "Title Box"}, "Set Colour",
                 {"Rot", "Gruen", "Blau", "Deckkraft"}},
        PageCase{"FontsPage", {"Einstellungen", "Menu Schriftarten"}, "Menu Fonts",
                 {"Title  ~b~>", "Options  ~b~>", "Selected Option  ~b~>", "Option Breaks  ~b~>"}},
        PageCase{"SetFontPage", {"Einstellungen", "Menu Schriftarten", "Title"}, "Set Font",
                 {"Normalish", "Impactish", "Italic", "Pricedown", "Caps", "Input Index"}},
        PageCase{"GameOptionsPage", {"Spiel Optionen"}, "YouTube: Vexlor", GameOptionsRows},
        PageCase{"PlaceholderPage", {"Coming Soon"}, nullptr, {}}),
    [](const ::testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

// "Coming Soon", "Recovery", "Online Player" and "--YouTube Vexlor--" all
// lead to the same empty page, and back returns to the row that led there.
TEST_F(Pages, TheLinksThatLeadNowhereYetShareTheEmptyPage) {
    openMenu();
    for (const char* link : {"Coming Soon", "Recovery", "Online Player", "--YouTube Vexlor--"}) {
        SCOPED_TRACE(link);
        goToPage({link});
        EXPECT_EQ(title(), nullptr);
        EXPECT_EQ(counter(), std::make_pair(1, 0));
        tap("VK_NUMPAD0");
        frames(1);  // the frame after the return is drawn with the empty page's row count
        EXPECT_TRUE(isSelected(link));
    }
}

// The cursor never leaves rows 1 to 12 of the game-options page (the wraps
// pass over the six break rows at its end), so the window stays on its
// first 14 rows wherever the cursor is.
TEST_F(Pages, TheGameOptionsPageKeepsItsFirstFourteenRowsInTheWindow) {
    openMenu();
    goToPage({"Spiel Optionen"});
    const std::vector<std::string> firstFourteen(GameOptionsRows.begin(), GameOptionsRows.begin() + 14);
    for (const char* label : {"---Map Mods---", "Erstelle Escort", "Load Map Mod"}) {
        SCOPED_TRACE(label);
        if (!isSelected(label)) moveTo(label);
        EXPECT_EQ(rowLabels(), firstFourteen);
    }
    tap("VK_NUMPAD8");
    EXPECT_TRUE(isSelected("Erstelle Escort")) << "up from its first selectable row wraps to its last";
    EXPECT_EQ(rowLabels(), firstFourteen);
}

// The slot SetColourPage edits is the one of the row through which it was
// entered: its four values are that slot's defaults.
TEST_F(Pages, SetColourPageShowsTheSlotOfTheRowItWasEnteredThrough) {
    struct Case {
        const char* link;
        std::vector<std::string> values;
    };
    const Case cases[] = {
        {"Title Box", {"167", "23", "172", "255"}},     {"Background", {"20", "20", "20", "200"}},
        {"Option Breaks", {"255", "255", "255", "240"}}, {"Selection Box", {"255", "255", "255", "140"}},
    };
    openMenu();
    goToPage({"Einstellungen", "Menu Farben"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        goToPage({c.link});
        ASSERT_EQ(title()->text, "Set Colour");
        std::vector<std::string> shown;
        for (const char* label : {"Rot", "Gruen", "Blau", "Deckkraft"}) {
            const sim::DrawnText* value = besideRow(label);
            shown.push_back(value != nullptr ? value->text : "(none)");
        }
        EXPECT_EQ(shown, c.values);
        tap("VK_NUMPAD0");
        frames(1);  // the frame after the return is drawn with Set Colour's row count
        ASSERT_TRUE(isSelected(c.link));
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
    goToPage({"Einstellungen"});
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
    goToPage({"Spiel Optionen"});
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
    goToPage({"Spiel Optionen"});
    moveTo("Gravity Gun");
    tap("VK_NUMPAD5");
    EXPECT_EQ(besideRow("Gravity Gun")->text, "ON");
    ASSERT_EQ(host.world.screen.subtitles.size(), 1u);
    EXPECT_EQ(host.world.screen.subtitles[0].text, "Use Mr ~b~Pistol~s~ for Hax!");
    EXPECT_EQ(host.world.screen.subtitles[0].durationMs, 2000u);
    tap("VK_NUMPAD5");
    EXPECT_EQ(besideRow("Gravity Gun")->text, "OFF");
    EXPECT_EQ(host.world.screen.subtitles.size(), 1u);
}

TEST_F(Pages, RightOnTheHourRowStepsTheClockOncePerFrame) {
    run({"set clock 23:15"});
    openMenu();
    goToPage({"Spiel Optionen"});
    moveTo("Stunde");
    run({"pad down 190", "frames 2", "pad up 190", "frames 1"});
    const auto overrides = host.callsOf(NativeId::NETWORK_OVERRIDE_CLOCK_TIME);
    ASSERT_EQ(overrides.size(), 2u);
    EXPECT_EQ(overrides[0]->num(0), 0);  // 23 -> 0:00:00
    EXPECT_EQ(overrides[1]->num(0), 1);
    EXPECT_NE(overrides[0]->frame, overrides[1]->frame);
    EXPECT_EQ(besideRow("Stunde")->text, "1");
}

}  // namespace
