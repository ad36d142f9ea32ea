// Pictures of what the real plug-in draws, frame by frame in the simulated
// game: the title box in its colour, the selection box on the selected
// slot, the background growing with the rows up to 14, the whole menu moved
// by its offset, and the typed-text overlay in the title box's colour.
// Every place is checked to a pixel or two and every colour against the
// backdrop under it, so the checks hold whatever the fonts look like.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pixels.h"
#include "render/render.h"
#include "support/menu_driver.h"
#include "support/menu_geometry.h"

namespace {

using namespace pixels;

constexpr int Width = 1920, Height = 1080;  // the simulated screen
constexpr Rgba TitleBoxDefault{167, 23, 172, 255};
constexpr Rgba Background{20, 20, 20, 200};
constexpr Rgba SelectionBox{255, 255, 255, 140};
using geometry::RowHeight;

class MenuPictures : public MenuDriver {
protected:
    Image backdrop = sim::render::renderBackdrop(Width, Height);

    void SetUp() override {
        SimTest::SetUp();
        ASSERT_EQ(host.world.screen.width, Width);
        ASSERT_EQ(host.world.screen.height, Height);
    }

    // The slot of the selected row: its place among the rows drawn.
    int selectedSlot() const {
        const std::vector<std::string> rows = rowLabels();
        const auto at = std::find(rows.begin(), rows.end(), selectedRow());
        return at == rows.end() ? 0 : static_cast<int>(at - rows.begin()) + 1;
    }
    // The plug-in as the game loads it afresh: menu closed, default look.
    void reload() { run({"unload", "load"}); }

    Image picture() const { return sim::render::renderScreen(host.world.screen, sim::render::lastFrameTime(host)); }
    // The menu's offset as the plug-in drew it: the title box is the first rectangle of a frame.
    float menuOffset() const {
        const auto& rects = host.world.screen.frame.rects;
        return rects.empty() ? -1.0f : rects.front().x - 0.16f;
    }

    static int px(double x) { return static_cast<int>(x * Width); }
    static int py(double y) { return static_cast<int>(y * Height); }

    // A column through the right end of the menu, clear of labels, values and the counter.
    static int clearColumn(float offset) { return px(offset + 0.252); }

    bool isBackground(const Image& image, int x, int y) const {
        return near(image.at(x, y), over(backdrop.at(x, y), {Background}), 3);
    }
    bool isSelection(const Image& image, int x, int y) const {
        return near(image.at(x, y), over(backdrop.at(x, y), {Background, SelectionBox}), 3);
    }
    // The background, the selection box on it, or the anti-aliased edge between them.
    bool isRowArea(const Image& image, int x, int y) const {
        const Pixel bare = over(backdrop.at(x, y), {Background});
        const Pixel selected = over(backdrop.at(x, y), {Background, SelectionBox});
        const Pixel p = image.at(x, y);
        const auto between = [](int v, int a, int b) { return v >= std::min(a, b) - 3 && v <= std::max(a, b) + 3; };
        return between(p.r, bare.r, selected.r) && between(p.g, bare.g, selected.g) && between(p.b, bare.b, selected.b);
    }

    // Where the selection box lies in the column: its slot, from its centre.
    PixelRun selectionRun(const Image& image, float offset) const {
        const int x = clearColumn(offset);
        return longestRunDown(image, x, py(0.159), py(0.70),
                              [&](int y, Pixel) { return isSelection(image, x, y); });
    }
};

TEST_F(MenuPictures, TitleBoxIsFilledWithTheTitleBoxColour) {
    openMenu();
    const Image image = picture();
    // The title's letters lie over the middle of the box; most of it is bare.
    int bare = 0, all = 0;
    for (int y = py(0.0765); y < py(0.1585); ++y)
        for (int x = px(0.0605); x < px(0.2595); ++x, ++all) bare += near(image.at(x, y), opaque(TitleBoxDefault), 1);
    EXPECT_GT(bare, all * 8 / 10);
    EXPECT_TRUE(looksLike(image.atFraction(0.065, geometry::TitleBoxY), opaque(TitleBoxDefault), 1));
    EXPECT_TRUE(looksLike(image.atFraction(0.255, geometry::TitleBoxY), opaque(TitleBoxDefault), 1));
    EXPECT_TRUE(looksLike(image.atFraction(0.055, geometry::TitleBoxY), backdrop.atFraction(0.055, geometry::TitleBoxY), 0));
    EXPECT_TRUE(looksLike(image.atFraction(0.16, 0.070), backdrop.atFraction(0.16, 0.070), 0));

    // Pages whose title leaves the centre of the box bare: a long title is
    // drawn small below it, and the placeholder page has none.
    for (const char* link : {"Spiel Optionen", "Coming Soon"}) {
        SCOPED_TRACE(link);
        reload();
        openMenu();
        goToPage({link});
        EXPECT_TRUE(looksLike(picture().atFraction(0.16, geometry::TitleBoxY), opaque(TitleBoxDefault), 0));
    }
}

// The box lies on the slot of the row selected, counted among the rows drawn.
TEST_F(MenuPictures, SelectionBoxLiesOnTheSelectedRowsSlot) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;  // after opening the menu
        int slot;                        // 0: the last row's
    };
    const Case cases[] = {
        {"main page, first row", {}, 1},
        {"main page, three rows down", {"key tap VK_NUMPAD2", "frames 1", "key tap VK_NUMPAD2", "frames 1",
                                        "key tap VK_NUMPAD2", "frames 1"}, 4},
        {"up on the first row wraps to the last", {"key tap VK_NUMPAD8", "frames 1"}, 0},
        {"down on the last row wraps to the first", {"key tap VK_NUMPAD8", "frames 1", "key tap VK_NUMPAD2", "frames 1"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reload();
        openMenu();
        run(c.lines);
        frames(2);
        const int slot = c.slot != 0 ? c.slot : static_cast<int>(rowLabels().size());
        ASSERT_EQ(selectedSlot(), slot);
        const PixelRun box = selectionRun(picture(), 0.0f);
        ASSERT_TRUE(box.found());
        EXPECT_NEAR(box.centre(), geometry::selectionBoxY(slot) * Height, 1.5);
        EXPECT_NEAR(box.length(), RowHeight * Height, 2.0);
    }
    // Up on the first selectable row of the game-options page wraps over
    // its break rows at the end to "Erstelle Escort".
    reload();
    openMenu();
    goToPage({"Spiel Optionen"});
    run({"key tap VK_NUMPAD8", "frames 3"});
    ASSERT_TRUE(isSelected("Erstelle Escort"));
    const PixelRun box = selectionRun(picture(), 0.0f);
    ASSERT_TRUE(box.found());
    EXPECT_NEAR(box.centre(), geometry::selectionBoxY(selectedSlot()) * Height, 1.5);
}

TEST_F(MenuPictures, BackgroundGrowsWithTheRowsUpTo14) {
    struct Case {
        const char* what;
        const char* link;  // null: the main page
        int shownRows;     // 0: all of the main page's
    };
    const Case cases[] = {
        {"main page: all its rows", nullptr, 0},
        {"game options: 18 rows, 14 shown", "Spiel Optionen", 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reload();
        openMenu();
        if (c.link != nullptr) goToPage({c.link});
        const int shownRows = c.shownRows != 0 ? c.shownRows : counter().second;
        ASSERT_LT(shownRows, 15);
        const Image image = picture();
        const int x = clearColumn(0.0f);
        // The white line on top of the footer.
        const PixelRun line = longestRunDown(image, x, py(0.159), py(0.8),
                                        [](int, Pixel p) { return near(p, {255, 255, 255}, 1); });
        ASSERT_TRUE(line.found());
        EXPECT_NEAR(line.centre(), (0.16 + shownRows * RowHeight) * Height, 1.5);
        // From under the title box to the line: the background, with the selection box on it.
        const PixelRun rows =
            longestRunDown(image, x, py(0.159) - 3, line.first, [&](int y, Pixel) { return isRowArea(image, x, y); });
        EXPECT_NEAR(rows.first, 0.159 * Height, 1.5);
        EXPECT_NEAR(rows.last + 1, line.first, 1.5);
        // The footer below the line, then the backdrop again.
        const PixelRun footer = longestRunDown(image, x, line.last + 1, py(0.9),
                                          [&](int y, Pixel) { return isBackground(image, x, y); });
        EXPECT_NEAR(footer.last + 1, (0.15925 + shownRows * RowHeight + 0.0345) * Height, 1.5);
        EXPECT_TRUE(looksLike(image.at(x, footer.last + 3), backdrop.at(x, footer.last + 3), 0));
    }
}

TEST_F(MenuPictures, WholeMenuMovesSidewaysByTheMenuOffset) {
    openMenu();
    goToPage({"Einstellungen"});
    moveTo("Menu Position");
    const int slot = selectedSlot();
    const int rows = counter().second;
    run({"key down VK_NUMPAD6", "frames 20", "key up VK_NUMPAD6", "frames 2"});
    const float offset = menuOffset();
    ASSERT_GT(offset, 0.15f) << "holding right moves the menu";
    const Image image = picture();

    const PixelRun titleBox = longestRunAcross(image, py(0.085), 0, Width - 1,
                                          [](int, Pixel p) { return near(p, opaque(TitleBoxDefault), 1); });
    EXPECT_NEAR(titleBox.first, (offset + 0.06) * Width, 1.5);
    EXPECT_NEAR(titleBox.last + 1, (offset + 0.26) * Width, 1.5);

    const PixelRun box = selectionRun(image, offset);
    EXPECT_NEAR(box.centre(), geometry::selectionBoxY(slot) * Height, 1.5) << "the selection box moved with it";
    const int lineY = py(0.16 + rows * RowHeight);
    EXPECT_TRUE(looksLike(image.at(px(offset + 0.07), lineY), {255, 255, 255}, 1)) << "the footer line moved";

    // Nothing of the menu is left where it stood: no rectangle, no label.
    const Box oldPlace{0, py(0.05), px(offset) - 1, py(0.45)};
    EXPECT_TRUE(inkBox(image, backdrop, oldPlace, 8).empty());
}

TEST_F(MenuPictures, TypedTextOverlayIsTintedByTheTitleBoxColour) {
    // The overlay's box centre comes to rest at about x 0.47 with width 0.3875.
    const auto overlayAt = [&](const Image& image, Rgba titleBox) {
        const Rgba box{titleBox.r, titleBox.g, titleBox.b, 120};
        EXPECT_TRUE(looksLike(image.atFraction(0.6, 0.75), over(backdrop.atFraction(0.6, 0.75), {box})));
        EXPECT_TRUE(looksLike(image.atFraction(0.285, 0.65), over(backdrop.atFraction(0.285, 0.65), {box})));
        EXPECT_TRUE(looksLike(image.atFraction(0.265, 0.65), backdrop.atFraction(0.265, 0.65), 0));
        EXPECT_TRUE(looksLike(image.atFraction(0.6, 0.55), backdrop.atFraction(0.6, 0.55), 0));
    };
    openMenu();
    goToPage({"Einstellungen", "Menu Farben", "Title Box"});  // Set Colour edits the title box
    activate("Rot");                                          // which opens the entry
    run({"wait 5500"});
    {
        SCOPED_TRACE("default title box colour");
        const Image image = picture();
        overlayAt(image, TitleBoxDefault);
        EXPECT_FALSE(inkBox(image, backdrop, {px(0.2836), py(0.9129), px(0.34), py(0.96)}).empty())
            << "the label INPUT: at its place";
    }
    run({"type 40", "key tap VK_RETURN", "frames 3"});
    const Rgba typed{40, 23, 172, 255};
    EXPECT_TRUE(looksLike(picture().atFraction(0.065, geometry::TitleBoxY), opaque(typed), 1)) << "the title box took the red";
    activate("Rot");
    run({"wait 5500"});
    {
        SCOPED_TRACE("title box red typed as 40");
        overlayAt(picture(), typed);
    }
    run({"key tap VK_ESCAPE", "frames 2"});
}

}  // namespace
