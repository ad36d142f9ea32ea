// The menu frame: title box, background, footer, footer line, row counter,
// scroll sprite and selection box, placed from the previous frame's row
// count and cursor and moved sideways by the menu offset; over whole frames
// of the engine on the tests' own pages (test_pages.h).
#include <string>
#include <vector>

#include "menu_fixture.h"
#include "support/menu_geometry.h"

namespace {

using Frame = EngineTest;

struct RectCase {
    const char* what;
    float x, y, width, height;
    int r, g, b, a;
};

void expectRect(const sim::DrawnRect& got, const RectCase& want) {
    SCOPED_TRACE(want.what);
    EXPECT_NEAR(got.x, want.x, 1e-5);
    EXPECT_NEAR(got.y, want.y, 1e-5);
    EXPECT_NEAR(got.width, want.width, 1e-5);
    EXPECT_NEAR(got.height, want.height, 1e-5);
    EXPECT_EQ(got.colour.r, want.r);
    EXPECT_EQ(got.colour.g, want.g);
    EXPECT_EQ(got.colour.b, want.b);
    EXPECT_EQ(got.colour.a, want.a);
}

// The frame's five rectangles in the default look, in drawing order, for a
// page of `rows` rows with the selection box in `slot`.
std::vector<RectCase> defaultFrame(int rows, int slot) {
    using namespace geometry;
    return {
        {"title box", CentreX, TitleBoxY, Width, TitleBoxHeight, 167, 23, 172, 255},
        {"background", CentreX, backgroundY(rows), Width, listHeight(rows), 20, 20, 20, 200},
        {"footer", CentreX, footerY(rows), Width, FooterHeight, 20, 20, 20, 200},
        {"footer line", CentreX, footerLineY(rows), Width, FooterLineHeight, 255, 255, 255, 255},
        {"selection box", CentreX, selectionBoxY(slot), Width, RowHeight, 255, 255, 255, 140},
    };
}

void expectRects(const sim::DrawList& frame, const std::vector<RectCase>& want) {
    ASSERT_GE(frame.rects.size(), want.size());
    for (std::size_t n = 0; n < want.size(); ++n) expectRect(frame.rects[n], want[n]);
}

// Five rows, cursor on row 2: the list ends at the last row, the footer
// follows directly, no sprite.
TEST_F(Frame, AShortPageInTheDefaultLook) {
    openMenu();
    tap("VK_NUMPAD2");
    expectRects(drawn(), defaultFrame(5, 2));
    EXPECT_EQ(drawn().rects.size(), 5u);
    EXPECT_TRUE(drawn().sprites.empty());

    ASSERT_EQ(drawn().order[4].kind, sim::DrawItem::Text) << "the counter comes before the box";
    const sim::DrawnText& count = drawn().texts.front();
    EXPECT_EQ(count.entry, "CM_ITEM_COUNT");
    EXPECT_EQ(count.text, "2 / 5");
    EXPECT_NEAR(count.x, geometry::CounterX, 1e-5);
    EXPECT_NEAR(count.y, geometry::counterY(5), 1e-5);
    EXPECT_EQ(count.style.font, 0);
    EXPECT_NEAR(count.style.scaleX, 0.0f, 1e-6);
    EXPECT_NEAR(count.style.scaleY, 0.26f, 1e-6);
    EXPECT_FALSE(count.style.centre);

    // The default look: title centred in font 7, rows left in font 4.
    ASSERT_NE(title(), nullptr);
    EXPECT_EQ(title()->style.font, 7);
    EXPECT_TRUE(title()->style.centre);
    const sim::DrawnText* first = row("Long");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->style.font, 4);
    EXPECT_FALSE(first->style.centre);
    EXPECT_NEAR(first->x, 0.066f, 1e-5);
    EXPECT_NEAR(first->y, 0.16f, 1e-5);
    EXPECT_TRUE(first->style.outline);
    EXPECT_FALSE(first->style.dropShadow);
}

// No rows: the background has no height, the footer sits right under the
// title box, the box stays on slot 1.
TEST_F(Frame, APageWithoutRowsShowsAnEmptyFrame) {
    openMenu();
    goToPage({"Empty"});
    expectRects(drawn(), defaultFrame(0, 1));
    ASSERT_EQ(drawn().texts.size(), 1u) << "only the counter";
    EXPECT_EQ(drawn().texts[0].text, "1 / 0");
}

// 18 rows: background, footer and line stop growing at 14 rows; the sprite
// is drawn in the footer, sized from the double arrow's texture, and past
// row 14 the box stays in slot 14 while the window follows the cursor.
//
//   cursor                 texture                  heading   box slot   rows drawn
//   1 (as entered)         arrowright               270       1          1 to 14
//   18 (up on row 1 wraps) arrowright               90        14         5 to 18
//   17 (up)                shop_arrows_upANDdown    0         14         4 to 17
TEST_F(Frame, ALongPageStopsGrowingAndShowsTheScrollSprite) {
    openMenu();
    goToPage({"Long"});
    struct Case {
        int cursor;
        const char* texture;
        float heading;
        int slot, firstRow;
    };
    const Case cases[] = {{1, "arrowright", 270.0f, 1, 1}, {18, "arrowright", 90.0f, 14, 5},
                          {17, "shop_arrows_upANDdown", 0.0f, 14, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE("cursor " + std::to_string(c.cursor));
        if (c.cursor != 1) tap("VK_NUMPAD8");
        ASSERT_EQ(cursor(), c.cursor);
        expectRects(drawn(), defaultFrame(18, c.slot));
        ASSERT_EQ(drawn().sprites.size(), 1u);
        const sim::DrawnSprite& s = drawn().sprites[0];
        EXPECT_EQ(s.dictionary, "CommonMenu");
        EXPECT_EQ(s.texture, c.texture);
        EXPECT_EQ(s.heading, c.heading);
        EXPECT_NEAR(s.x, 0.16f, 1e-5);
        EXPECT_NEAR(s.width, 64.0f / 1920.0f, 1e-6);
        EXPECT_NEAR(s.height, 32.0f / 1080.0f, 1e-6);
        EXPECT_EQ(s.colour.r, 167);
        EXPECT_EQ(s.colour.g, 23);
        EXPECT_EQ(s.colour.b, 172);
        EXPECT_EQ(s.colour.a, 255);
        const std::vector<std::string> rows = rowLabels();
        ASSERT_EQ(rows.size(), 14u);
        EXPECT_EQ(rows.front(), "Row " + std::to_string(c.firstRow));
        EXPECT_EQ(rows.back(), "Row " + std::to_string(c.firstRow + 13));
    }
    EXPECT_EQ(counter().second, 18);
}

TEST_F(Frame, TheSpriteSizeFollowsTheScreenResolution) {
    run({"set screen 1280x720"});
    openMenu();
    goToPage({"Long"});
    ASSERT_EQ(drawn().sprites.size(), 1u);
    EXPECT_NEAR(drawn().sprites[0].width, 64.0f / 1280.0f, 1e-6);
    EXPECT_NEAR(drawn().sprites[0].height, 32.0f / 720.0f, 1e-6);
}

// The dictionary is asked for on every open frame until it has loaded, and
// never while the menu is closed; the sprite waits for it.
TEST_F(Frame, TheTextureDictionaryIsRequestedUntilItHasLoaded) {
    run({"set texture-load-frames 6", "frames 3"});
    EXPECT_TRUE(host.callsOf(NativeId::REQUEST_STREAMED_TEXTURE_DICT).empty());
    openMenu();
    // The first frame drawn open (its title box is a rectangle) makes the first request.
    std::uint32_t firstOpen = 1;
    while (firstOpen < host.frame() && host.callsOf(NativeId::DRAW_RECT, firstOpen).empty()) ++firstOpen;
    goToPage({"Long"});  // the long page is drawn from the 5th open frame on
    frames(3);
    std::vector<int> requestsPerFrame, spritesPerFrame;
    for (std::uint32_t f = firstOpen; f < firstOpen + 8; ++f) {
        const auto requests = host.callsOf(NativeId::REQUEST_STREAMED_TEXTURE_DICT, f);
        requestsPerFrame.push_back(static_cast<int>(requests.size()));
        for (const sim::CallRecord* r : requests) {
            EXPECT_EQ(r->str(0), "CommonMenu");
            EXPECT_EQ(r->num(1), 0);
        }
        spritesPerFrame.push_back(static_cast<int>(host.callsOf(NativeId::DRAW_SPRITE, f).size()));
    }
    EXPECT_EQ(requestsPerFrame, (std::vector<int>{1, 1, 1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(host.world.screen.textureDictionaries["CommonMenu"].requests, 6);
    EXPECT_EQ(spritesPerFrame[5], 0) << "the long page is shown, but the dictionary has not loaded";
    EXPECT_EQ(spritesPerFrame[6], 1);
}

// One step right on "Offset" (menu offset 0.01): every x moves, no y.
TEST_F(Frame, EverythingMovesSidewaysWithTheMenuOffset) {
    openMenu();
    goToPage({"Rows"});
    moveTo("Offset");
    const sim::DrawList before = drawn();
    run({"pad down 190", "frames 1", "pad up 190", "frames 1"});
    ASSERT_NE(besideRow("Offset"), nullptr);
    EXPECT_EQ(besideRow("Offset")->text, "1");
    const sim::DrawList& after = drawn();
    ASSERT_EQ(after.rects.size(), before.rects.size());
    for (std::size_t n = 0; n < after.rects.size(); ++n) {
        SCOPED_TRACE("rect " + std::to_string(n));
        EXPECT_NEAR(after.rects[n].x, before.rects[n].x + 0.01f, 1e-5);
        EXPECT_NEAR(after.rects[n].y, before.rects[n].y, 1e-6);
    }
    ASSERT_EQ(after.texts.size(), before.texts.size());
    for (std::size_t n = 0; n < after.texts.size(); ++n) {
        SCOPED_TRACE(after.texts[n].text);
        EXPECT_NEAR(after.texts[n].x, before.texts[n].x + 0.01f, 1e-5);
        EXPECT_NEAR(after.texts[n].y, before.texts[n].y, 1e-6);
    }
}

TEST_F(Frame, TheClosedMenuOnlyReadsTheScreenResolution) {
    frames(3);
    EXPECT_EQ(host.callsOf(NativeId::GET_SCREEN_RESOLUTION, host.frame()).size(), 1u);
    EXPECT_TRUE(host.world.screen.frame.order.empty());
}

}  // namespace
