// The gallery's scenarios (scenarios/gallery) run in the simulated game to
// their end and leave on screen what their picture is meant to show, so
// the gallery cannot quietly go stale when pages or keys change.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/sim_fixture.h"

namespace {

const std::string GalleryFolder = std::string(VEXLOR_SOURCE_DIR) + "/scenarios/gallery";

bool drawn(const sim::Screen& screen, const std::string& text) { return !screen.frame.textsReading(text).empty(); }

bool subtitleReads(const sim::Host& host, const std::string& text) {
    const sim::Subtitle* s = host.world.screen.subtitleOnScreen(host.gameTime());
    return s != nullptr && s->text == text;
}

struct Picture {
    const char* file;
    const char* shows;
    std::function<bool(const sim::Host&)> onScreen;
};

void PrintTo(const Picture& picture, std::ostream* out) { *out << picture.file; }

const sim::DrawnRect* titleBox(const sim::Host& host) {
    const auto& rects = host.world.screen.frame.rects;
    return rects.empty() ? nullptr : &rects.front();
}

const std::vector<Picture>& pictures() {
    static const std::vector<Picture> all = {
        {"01-main.txt", "the main page and the welcome notification",
         [](const sim::Host& h) {
             return drawn(h.world.screen, "VexlorV1") &&
                    !h.world.screen.notificationsOnScreen(h.gameTime()).empty();
         }},
        {"02-settings.txt", "the settings page", [](const sim::Host& h) { return drawn(h.world.screen, "Einstellungen"); }},
        {"03-colours.txt", "the colours page", [](const sim::Host& h) { return drawn(h.world.screen, "Menu Farben"); }},
        {"04-fonts.txt", "the fonts page", [](const sim::Host& h) { return drawn(h.world.screen, "Menu Fonts"); }},
        {"05-set-colour.txt", "Set Colour with the title box's red at 40",
         [](const sim::Host& h) {
             return drawn(h.world.screen, "Set Colour") && drawn(h.world.screen, "40") && titleBox(h) != nullptr &&
                    titleBox(h)->colour.r == 40;
         }},
        {"06-game-options.txt", "the game-options page at its top, 18 rows",
         [](const sim::Host& h) {
             return drawn(h.world.screen, "---Map Mods---") && drawn(h.world.screen, "1 / 18");
         }},
        {"07-game-options-end.txt", "the game-options page with the cursor wrapped to its last row",
         [](const sim::Host& h) {
             return drawn(h.world.screen, "Erstelle Escort") && drawn(h.world.screen, "12 / 18") &&
                    h.world.screen.frame.sprites.size() == 1 &&
                    h.world.screen.frame.sprites[0].texture == "shop_arrows_upANDdown";
         }},
        {"08-text-entry.txt", "the typed-text entry with 120 typed",
         [](const sim::Host& h) { return drawn(h.world.screen, "INPUT:") && drawn(h.world.screen, "120"); }},
        {"09-rainbow.txt", "rainbow mode's colours",
         [](const sim::Host& h) {
             const sim::DrawnRect* box = titleBox(h);
             return drawn(h.world.screen, "Menu Farben") && box != nullptr &&
                    !(box->colour.r == 167 && box->colour.g == 23 && box->colour.b == 172);
         }},
        {"10-escort-error.txt", "the escort's error subtitle",
         [](const sim::Host& h) { return subtitleReads(h, "~r~Error:~s~ Es wurde kein Wegpunkt gesetzt!."); }},
        {"11-menu-moved.txt", "the menu moved sideways",
         [](const sim::Host& h) { return titleBox(h) != nullptr && titleBox(h)->x > 0.16f + 0.2f; }},
        {"12-set-font.txt", "Set Font with the selected row in font 2",
         [](const sim::Host& h) {
             const auto caps = h.world.screen.frame.textsReading("Caps");
             return drawn(h.world.screen, "Set Font") && caps.size() == 1 && caps[0]->style.font == 2;
         }},
    };
    return all;
}

class GalleryScenario : public SimTest, public ::testing::WithParamInterface<Picture> {};

TEST_P(GalleryScenario, RunsToItsEndAndShowsItsSubject) {
    const Picture& picture = GetParam();
    const sim::ScenarioError error = sim::runScenarioFile(host, GalleryFolder + "/" + picture.file);
    ASSERT_TRUE(error.empty()) << picture.file << ":" << error.line << ": " << error.message;
    EXPECT_TRUE(picture.onScreen(host)) << picture.file << " should show " << picture.shows;
}

INSTANTIATE_TEST_SUITE_P(Gallery, GalleryScenario, ::testing::ValuesIn(pictures()),
                         [](const ::testing::TestParamInfo<Picture>& info) {
                             std::string name = info.param.file;
                             name = name.substr(0, name.find('.'));
                             std::replace(name.begin(), name.end(), '-', '_');
                             return "Scenario" + name;
                         });

TEST(Gallery, EveryScenarioInTheFolderHasItsSubjectCheck) {
    for (const auto& entry : std::filesystem::directory_iterator(GalleryFolder)) {
        const std::string file = entry.path().filename().string();
        if (entry.path().extension() != ".txt") continue;
        const bool listed = std::any_of(pictures().begin(), pictures().end(),
                                        [&](const Picture& p) { return file == p.file; });
        EXPECT_TRUE(listed) << file << ": add what its picture shows to this test's table";
    }
}

}  // namespace
