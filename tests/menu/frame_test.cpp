// The menu frame: title box, background, footer, footer line, row counter,
// scroll sprite and selection box, placed from the previous frame's row
// count and cursor and moved sideways by the menu offset.
#include <string>
#include <vector>

#include "menu_fixture.h"
#include "support/menu_geometry.h"

namespace {

using Frame = MenuTest;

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

// Six rows, cursor on row 2: the list ends at the last row, the footer
// follows directly, no sprite.
TEST_F(Frame, AShortPageInTheDefaultLook) {
    openMenu();
    tap("VK_NUMPAD2");
    expectRects(screen(), defaultFrame(6, 2));
    EXPECT_EQ(screen().rects.size(), 5u);
    EXPECT_TRUE(screen().sprites.empty());

    ASSERT_EQ(host.world.screen.frame.order[4].kind, sim::DrawItem::Text) << "the counter comes before the box";
    const sim::DrawnText& count = screen().texts.front();
    EXPECT_EQ(count.entry, "CM_ITEM_COUNT");
    EXPECT_EQ(count.text, "2 / 6");
    EXPECT_NEAR(count.x, geometry::CounterX, 1e-5);
    EXPECT_NEAR(count.y, geometry::counterY(6), 1e-5);
    EXPECT_EQ(count.style.font, 0);
    EXPECT_NEAR(count.style.scaleX, 0.0f, 1e-6);
    EXPECT_NEAR(count.style.scaleY, 0.26f, 1e-6);
    EXPECT_FALSE(count.style.centre);

    // The default look: title centred in font 7, rows left in font 4.
    ASSERT_NE(title(), nullptr);
    EXPECT_EQ(title()->style.font, 7);
    EXPECT_TRUE(title()->style.centre);
    const sim::DrawnText* spiel = row("Spiel Optionen  ~b~>");
    ASSERT_NE(spiel, nullptr);
    EXPECT_EQ(spiel->style.font, 4);
    EXPECT_FALSE(spiel->style.centre);
    EXPECT_NEAR(spiel->x, 0.066f, 1e-5);
    EXPECT_NEAR(spiel->y, 0.16f, 1e-5);
    EXPECT_TRUE(spiel->style.outline);
    EXPECT_FALSE(spiel->style.dropShadow);
}

// No rows: the background has no height, the footer sits right under the
// title box, the box stays on slot 1.
TEST_F(Frame, ThePlaceholderPageShowsAnEmptyFrame) {
    openMenu();
    enterFromMain(3);
    expectRects(screen(), defaultFrame(0, 1));
    ASSERT_EQ(screen().texts.size(), 1u) << "only the counter";
    EXPECT_EQ(screen().texts[0].text, "1 / 0");
}

// 18 rows: background, footer and line stop growing at 14 rows; the sprite
// is drawn in the footer, sized from the double arrow's texture. The cursor
// reaches rows 1 (as entered) to 12 of this page; the sprite for the last row
// and the box past slot 14 are the frame's own (tests/menu/draw_calls_test.cpp).
//
//   cursor                      texture                  heading
//   1 (as entered)              arrowright               270
//   12 (up on row 1 wraps)      shop_arrows_upANDdown    0
TEST_F(Frame, ALongPageStopsGrowingAndShowsTheScrollSprite) {
    openMenu();
    enterFromMain(1);
    expectRects(screen(), defaultFrame(18, 1));
    struct Case {
        int cursor;
        const char* texture;
        float heading;
    };
    const Case cases[] = {{1, "arrowright", 270.0f}, {12, "shop_arrows_upANDdown", 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("cursor " + std::to_string(c.cursor));
        if (c.cursor == 12) tap("VK_NUMPAD8");
        ASSERT_EQ(cursor(), c.cursor);
        ASSERT_EQ(screen().sprites.size(), 1u);
        const sim::DrawnSprite& s = screen().sprites[0];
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
    }
    EXPECT_EQ(counter().second, 18);
    expectRects(screen(), defaultFrame(18, 12));
}

TEST_F(Frame, TheSpriteSizeFollowsTheScreenResolution) {
    run({"set screen 1280x720"});
    openMenu();
    enterFromMain(1);
    ASSERT_EQ(screen().sprites.size(), 1u);
    EXPECT_NEAR(screen().sprites[0].width, 64.0f / 1280.0f, 1e-6);
    EXPECT_NEAR(screen().sprites[0].height, 32.0f / 720.0f, 1e-6);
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
    enterFromMain(1);                                  // the long page is drawn from the 5th open frame on
    frames(4);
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

// One step right on "Menu Position" (offset 0.01): every x moves, no y.
TEST_F(Frame, EverythingMovesSidewaysWithTheMenuOffset) {
    openMenu();
    enterFromMain(5);
    tap("VK_NUMPAD8");  // wraps to row 6, "Menu Position"
    const sim::DrawList before = screen();
    run({"pad down 190", "frames 1", "pad up 190", "frames 1"});
    ASSERT_NE(besideRow("Menu Position"), nullptr);
    EXPECT_EQ(besideRow("Menu Position")->text, "1");
    const sim::DrawList& after = screen();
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
