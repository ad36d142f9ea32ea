// The gallery's scenarios (scenarios/gallery) run in the simulated game to
// their end and leave on screen what their picture is meant to show, so
// the gallery cannot quietly go stale when pages or keys change. The
// pictures at other screen shapes are rendered at their size with every
// rectangle, sprite and text of the menu inside the screen and no two texts
// meeting.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "render/render.h"
#include "render/text.h"
#include "support/sim_fixture.h"

namespace {

const std::string GalleryFolder = std::string(VEXLOR_SOURCE_DIR) + "/scenarios/gallery";

// Asks the frame's draw list, not rendered pixels, so a text counts even where something else
// covers it.
bool drawn(const sim::Screen& screen, const std::string& text) { return !screen.frame.textsReading(text).empty(); }

// The subtitle is looked up for the current game time; having none on screen counts as not reading
// the text.
bool subtitleReads(const sim::Host& host, const std::string& text) {
    const sim::Subtitle* s = host.world.screen.subtitleOnScreen(host.gameTime());
    return s != nullptr && s->text == text;
}

// One row of the table: the scenario to run, the words a failure prints, and the check made on the
// host once the scenario has ended.
struct Picture {
    const char* file;
    const char* shows;
    std::function<bool(const sim::Host&)> onScreen;
};

// GoogleTest finds this overload through the argument's namespace and prints the file name for a
// parameter instead of its raw bytes.
void PrintTo(const Picture& picture, std::ostream* out) { *out << picture.file; }

// Takes the first rectangle of the frame as the title box, so the checks built on it rely on the
// menu drawing that box before any other rectangle. Null when the frame has no rectangles, which
// callers test before reading a colour or position.
const sim::DrawnRect* titleBox(const sim::Host& host) {
    const auto& rects = host.world.screen.frame.rects;
    return rects.empty() ? nullptr : &rects.front();
}

// The table is a function-local static, built on the first call, so it is ready for the suite's
// generator and the folder check whatever the order of static initialisation.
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
             // The number on the page and the red of the drawn box must both be 40, so a value
             // that is shown but not applied fails.
             return drawn(h.world.screen, "Set Colour") && drawn(h.world.screen, "40") && titleBox(h) != nullptr &&
                    titleBox(h)->colour.r == 40;
         }},
        {"06-game-options.txt", "the game-options page at its top, 18 rows",
         [](const sim::Host& h) {
             // The counter text includes the number of rows, so adding or removing a row on this
             // page means changing it here too.
             return drawn(h.world.screen, "---Map Mods---") && drawn(h.world.screen, "1 / 18");
         }},
        {"07-game-options-end.txt", "the game-options page scrolled to its end",
         [](const sim::Host& h) {
             // A late row present and the first heading absent show that the list has scrolled;
             // the arrow must be the only sprite, and the size test guards the [0] access.
             return drawn(h.world.screen, "Plugin 4") && !drawn(h.world.screen, "---Map Mods---") &&
                    h.world.screen.frame.sprites.size() == 1 &&
                    h.world.screen.frame.sprites[0].texture == "shop_arrows_upANDdown";
         }},
        {"08-text-entry.txt", "the typed-text entry with 120 typed",
         [](const sim::Host& h) { return drawn(h.world.screen, "INPUT:") && drawn(h.world.screen, "120"); }},
        {"09-rainbow.txt", "rainbow mode's colours",
         [](const sim::Host& h) {
             const sim::DrawnRect* box = titleBox(h);
             // One differing channel is enough: a box of 168, 23, 172 passes, and only exactly
             // 167, 23, 172 fails.
             return drawn(h.world.screen, "Menu Farben") && box != nullptr &&
                    !(box->colour.r == 167 && box->colour.g == 23 && box->colour.b == 172);
         }},
        {"10-escort-error.txt", "the escort's error subtitle",
         [](const sim::Host& h) { return subtitleReads(h, "~r~Error:~s~ Es wurde kein Wegpunkt gesetzt!."); }},
        {"11-menu-moved.txt", "the menu moved sideways",
         [](const sim::Host& h) { return titleBox(h) != nullptr && titleBox(h)->x > 0.16f + 0.2f; }},
        {"12-set-font.txt", "Set Font with the selected row in font 2",
         [](const sim::Host& h) {
             // Exactly one text may read "Caps"; a second one would leave open which row the font
             // check is about.
             const auto caps = h.world.screen.frame.textsReading("Caps");
             return drawn(h.world.screen, "Set Font") && caps.size() == 1 && caps[0]->style.font == 2;
         }},
    };
    return all;
}

// Joins the fixture that supplies `host` with a table row as parameter, so each scenario is a test
// of its own.
class GalleryScenario : public SimTest, public ::testing::WithParamInterface<Picture> {};

TEST_P(GalleryScenario, RunsToItsEndAndShowsItsSubject) {
    const Picture& picture = GetParam();
    const sim::ScenarioError error = sim::runScenarioFile(host, GalleryFolder + "/" + picture.file);
    // Stops here on a scenario error, because the screen of a half-run scenario says nothing about
    // its subject.
    ASSERT_TRUE(error.empty()) << picture.file << ":" << error.line << ": " << error.message;
    EXPECT_TRUE(picture.onScreen(host)) << picture.file << " should show " << picture.shows;
}

// A test's name from its scenario file: 06-game-options.txt -> Scenario06_game_options.
template <typename Param>
std::string nameOfFile(const ::testing::TestParamInfo<Param>& info) {
    // GoogleTest takes only letters, digits and underscores in these names, hence the cut at the
    // first dot and the replaced hyphens. Files differing only in those parts would collide.
    std::string name = info.param.file;
    name = name.substr(0, name.find('.'));
    std::replace(name.begin(), name.end(), '-', '_');
    return "Scenario" + name;
}

INSTANTIATE_TEST_SUITE_P(Gallery, GalleryScenario, ::testing::ValuesIn(pictures()), nameOfFile<Picture>);

// The main and the game-options pages at the screen shapes players run.
struct Shape {
    const char* file;
    // The size in pixels that the scenario is expected to set itself; the test compares it and
    // does not apply it.
    int width, height;
    const char* title;  // the page's title, drawn on every shape
};

void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.file; }

// Two pages at the same four shapes, from 1440x1080 to 3840x1080; the title tells which of the two
// pages a scenario must end on.
const std::vector<Shape>& shapes() {
    static const std::vector<Shape> all = {
        {"13-main-4x3.txt", 1440, 1080, "VexlorV1"},
        {"14-main-16x10.txt", 1920, 1200, "VexlorV1"},
        {"15-main-21x9.txt", 2560, 1080, "VexlorV1"},
        {"16-main-32x9.txt", 3840, 1080, "VexlorV1"},
        {"17-game-options-4x3.txt", 1440, 1080, "YouTube: Vexlor"},
        {"18-game-options-16x10.txt", 1920, 1200, "YouTube: Vexlor"},
        {"19-game-options-21x9.txt", 2560, 1080, "YouTube: Vexlor"},
        {"20-game-options-32x9.txt", 3840, 1080, "YouTube: Vexlor"},
    };
    return all;
}

// Where a drawn thing lies on the screen, in pixels.
struct Extent {
    double left, top, right, bottom;
    bool inside(int width, int height) const {
        // Anti-aliasing may round an edge at the border by a fraction of a pixel.
        constexpr double Slack = 0.5;
        // On a screen 1440 wide, a right edge at 1440.4 still counts as inside and one at 1440.6
        // does not.
        return left >= -Slack && top >= -Slack && right <= width + Slack && bottom <= height + Slack;
    }
    // Strict comparisons let neighbours touch: a text ending at x = 100 does not meet one starting
    // at 100.
    bool meets(const Extent& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

std::string describe(const Extent& e) {
    char text[96];
    std::snprintf(text, sizeof text, "[%.1f, %.1f] to [%.1f, %.1f]", e.left, e.top, e.right, e.bottom);
    return text;
}

// Rectangles and sprites carry their centre and size as fractions of the screen. With x 0.5 and
// width 0.2 on 1440 pixels, the box runs from 576 to 864.
template <typename Item>
Extent boxExtent(const Item& item, int width, int height) {
    return {(item.x - item.width / 2) * width, (item.y - item.height / 2) * height, (item.x + item.width / 2) * width,
            (item.y + item.height / 2) * height};
}

// A text's lines as the renderer lays them out: from its y down, from its
// x to the right (or around x when centred).
Extent textExtent(cairo_t* cr, const sim::DrawnText& text, int width, int height) {
    // The renderer's own layout is measured, so the extent follows the font and line breaks of the
    // real picture. A centred text 200 wide at x 0.5 on 1920 pixels runs from 860 to 1060.
    const sim::render::TextLayout layout = sim::render::layoutText(cr, text, {width, height});
    const double x = text.x * width, top = text.y * height;
    const double left = text.style.centre ? x - layout.width() / 2 : x;
    return {left, top, left + layout.width(), top + layout.height()};
}

class GalleryShape : public SimTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(GalleryShape, IsRenderedAtItsSizeWithTheMenuInsideTheScreen) {
    const Shape& shape = GetParam();
    const sim::ScenarioError error = sim::runScenarioFile(host, GalleryFolder + "/" + shape.file);
    ASSERT_TRUE(error.empty()) << shape.file << ":" << error.line << ": " << error.message;
    const sim::Screen& screen = host.world.screen;
    // The extents below are scaled by the shape's size, so they mean something only if the
    // simulated screen has that size too.
    ASSERT_EQ(screen.width, shape.width);
    ASSERT_EQ(screen.height, shape.height);
    // Without the right page on screen, the geometry checks would pass or fail for some other menu
    // state.
    ASSERT_TRUE(drawn(screen, shape.title)) << shape.file << " should show the page " << shape.title;

    const sim::render::Image picture = sim::render::renderScreen(screen, sim::render::lastFrameTime(host));
    EXPECT_EQ(picture.width, shape.width);
    EXPECT_EQ(picture.height, shape.height);
    EXPECT_EQ(picture.pixels.size(), static_cast<std::size_t>(shape.width) * static_cast<std::size_t>(shape.height));

    const sim::DrawList& frame = screen.frame;
    // An empty list would let the loop below pass without checking a single rectangle. Sprites get
    // no such demand, so a page without them is accepted.
    ASSERT_FALSE(frame.rects.empty());
    for (std::size_t n = 0; n < frame.rects.size(); ++n) {
        const Extent e = boxExtent(frame.rects[n], shape.width, shape.height);
        EXPECT_TRUE(e.inside(shape.width, shape.height)) << "rectangle " << n << " at " << describe(e);
    }
    for (std::size_t n = 0; n < frame.sprites.size(); ++n) {
        const Extent e = boxExtent(frame.sprites[n], shape.width, shape.height);
        EXPECT_TRUE(e.inside(shape.width, shape.height)) << frame.sprites[n].texture << " at " << describe(e);
    }

    // One pixel is enough, since the context only measures text and nothing is painted on it.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    std::vector<Extent> texts;
    // Extents keep the index of their text in frame.texts, which the messages below use to name
    // it.
    for (std::size_t n = 0; n < frame.texts.size(); ++n) texts.push_back(textExtent(cr, frame.texts[n], shape.width, shape.height));
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    for (std::size_t n = 0; n < texts.size(); ++n) {
        EXPECT_TRUE(texts[n].inside(shape.width, shape.height))
            << "'" << frame.texts[n].text << "' at " << describe(texts[n]);
        // Labels and their values (and every other pair of texts) stay apart.
        for (std::size_t m = n + 1; m < texts.size(); ++m)
            EXPECT_FALSE(texts[n].meets(texts[m]))
                << "'" << frame.texts[n].text << "' at " << describe(texts[n]) << " meets '" << frame.texts[m].text
                << "' at " << describe(texts[m]);
    }
}

INSTANTIATE_TEST_SUITE_P(Gallery, GalleryShape, ::testing::ValuesIn(shapes()), nameOfFile<Shape>);

// Guards the other direction: a scenario added to the folder without a row in either table would
// otherwise never be run by this suite.
TEST(Gallery, EveryScenarioInTheFolderHasItsSubjectCheck) {
    for (const auto& entry : std::filesystem::directory_iterator(GalleryFolder)) {
        const std::string file = entry.path().filename().string();
        if (entry.path().extension() != ".txt") continue;
        // `file` is a std::string, so == compares the characters of the names and not the pointers
        // held in the tables.
        const bool listed =
            std::any_of(pictures().begin(), pictures().end(), [&](const Picture& p) { return file == p.file; }) ||
            std::any_of(shapes().begin(), shapes().end(), [&](const Shape& s) { return file == s.file; });
        EXPECT_TRUE(listed) << file << ": add what its picture shows to this test's tables";
    }
}

}  // namespace
