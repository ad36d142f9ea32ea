// The renderer on draw lists built by hand: rectangles, texts, sprites and
// the game's message places, each checked where a fault would show, and
// against the backdrop rendered alone for whatever is translucent.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "pixels.h"
#include "render/fonts.h"
#include "render/render.h"
#include "render/text.h"
#include "world/screen.h"

namespace {

using namespace pixels;
using sim::DrawItem;

// A screen whose draw list the test fills item by item, in drawing order.
struct Scene {
    sim::Screen screen;

    // The default size is the one the tests' pixel literals count on: 960, 540 is its centre, and
    // 0.3 across is column 576.
    explicit Scene(int width = 1920, int height = 1080) {
        screen.width = width;
        screen.height = height;
    }
    // x and y are the centre, and all four numbers are fractions of the screen: x 0.5 with w 0.2
    // runs from 0.4 to 0.6 of the width.
    void rect(float x, float y, float w, float h, Rgba colour) {
        screen.frame.rects.push_back({x, y, w, h, colour});
        // The order entry holds the rectangle's index, taken as size() - 1, so the rectangle has
        // to be pushed first.
        screen.frame.order.push_back({DrawItem::Rect, screen.frame.rects.size() - 1});
    }
    // The returned reference lets a test change the style after the text is queued. It points into
    // the texts vector, so set the style before the next text() on the same scene, whose push_back
    // may move the elements.
    sim::DrawnText& text(const std::string& text, float x, float y, float scale, int font = 0) {
        sim::DrawnText t{};
        t.text = text;
        t.x = x;
        t.y = y;
        t.entry = "STRING";
        t.style.font = font;
        t.style.scaleX = t.style.scaleY = scale;
        screen.frame.texts.push_back(t);
        screen.frame.order.push_back({DrawItem::Text, screen.frame.texts.size() - 1});
        return screen.frame.texts.back();
    }
    void sprite(const std::string& texture, float x, float y, float w, float h, float heading, Rgba colour) {
        sim::DrawnSprite s{};
        s.dictionary = "CommonMenu";
        s.texture = texture;
        s.x = x;
        s.y = y;
        s.width = w;
        s.height = h;
        s.heading = heading;
        s.colour = colour;
        screen.frame.sprites.push_back(s);
        screen.frame.order.push_back({DrawItem::Sprite, screen.frame.sprites.size() - 1});
    }
    // Rendering leaves the scene as it is, so one scene can be drawn at several values of `now`
    // and the pictures compared.
    Image render(std::uint64_t now = 0) const { return sim::render::renderScreen(screen, now); }
    // The backdrop has the scene's own size, which lets the two images be compared pixel by pixel.
    Image backdrop() const { return sim::render::renderBackdrop(screen.width, screen.height); }
};

// The ink of the one text of a scene, drawn alone.
Box textInk(const Scene& scene, int threshold = 40) {
    // A pixel counts as ink once some channel is more than `threshold` away from the backdrop, so
    // the faintest edge pixels of a glyph stay out of the box.
    return inkBox(scene.render(), scene.backdrop(), wholeImage(scene.backdrop()), threshold);
}

// --- Rectangles -------------------------------------------------------------

TEST(RenderedRects, FillTheirPlaceInTheirColourAtTheirAlpha) {
    struct Case {
        const char* what;
        int width, height;
        float x, y, w, h;
        Rgba colour;
    };
    // The two translucent colours need the backdrop to know the result: alpha 200 keeps about 22%
    // of what lies below, so a backdrop channel of 100 under colour 20 becomes 100 * 0.216 + 20 *
    // 0.784, about 37.
    const Case cases[] = {
        {"opaque", 1920, 1080, 0.5f, 0.5f, 0.2f, 0.1f, {10, 200, 30, 255}},
        {"title box at 720 lines", 1280, 720, 0.16f, 0.1175f, 0.2f, 0.083f, {167, 23, 172, 255}},
        {"menu background", 1920, 1080, 0.3f, 0.7f, 0.1f, 0.2f, {20, 20, 20, 200}},
        {"selection box", 1920, 1080, 0.7f, 0.2f, 0.05f, 0.05f, {255, 255, 255, 140}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene(c.width, c.height);
        scene.rect(c.x, c.y, c.w, c.h, c.colour);
        const Image image = scene.render(), backdrop = scene.backdrop();
        const auto inside = [&](int px, int py) { return looksLike(image.at(px, py), over(backdrop.at(px, py), {c.colour})); };
        // Outside the rectangle nothing is blended, so the pixel has to equal the backdrop
        // exactly; inside, the default tolerance of 2 takes up the rounding.
        const auto outside = [&](int px, int py) { return looksLike(image.at(px, py), backdrop.at(px, py), 0); };
        const int cx = static_cast<int>(c.x * c.width), cy = static_cast<int>(c.y * c.height);
        // left to bottom are the outermost pixels the rectangle touches, even in part. The title
        // box starts at 0.06 * 1280 = 76.8, so left is 76, and ends at 332.8, so right is 333 - 1
        // = 332.
        const int left = static_cast<int>(std::floor((c.x - c.w / 2) * c.width));
        const int right = static_cast<int>(std::ceil((c.x + c.w / 2) * c.width)) - 1;
        const int top = static_cast<int>(std::floor((c.y - c.h / 2) * c.height));
        const int bottom = static_cast<int>(std::ceil((c.y + c.h / 2) * c.height)) - 1;
        EXPECT_TRUE(inside(cx, cy));
        // One pixel in from each edge, because the edge pixel itself may be covered only in part:
        // column 76 of the title box is covered for a fifth of its width and holds a mix.
        EXPECT_TRUE(inside(left + 1, cy));
        EXPECT_TRUE(inside(right - 1, cy));
        EXPECT_TRUE(inside(cx, top + 1));
        EXPECT_TRUE(inside(cx, bottom - 1));
        // One pixel beyond the edge must be untouched, which catches a rectangle that is shifted
        // or rounded outward.
        EXPECT_TRUE(outside(left - 1, cy));
        EXPECT_TRUE(outside(right + 1, cy));
        EXPECT_TRUE(outside(cx, top - 1));
        EXPECT_TRUE(outside(cx, bottom + 1));
    }
}

TEST(RenderedRects, EachItemCoversWhatWasDrawnBeforeIt) {
    const Rgba red{220, 30, 30, 255}, blue{30, 30, 220, 255};
    // Both scenes hold the same two rectangles and differ only in their order, so only the drawing
    // order can decide the colour of the overlap.
    Scene redThenBlue, blueThenRed;
    redThenBlue.rect(0.4f, 0.5f, 0.2f, 0.2f, red);
    redThenBlue.rect(0.5f, 0.5f, 0.2f, 0.2f, blue);
    blueThenRed.rect(0.5f, 0.5f, 0.2f, 0.2f, blue);
    blueThenRed.rect(0.4f, 0.5f, 0.2f, 0.2f, red);
    // Where the two overlap.
    EXPECT_TRUE(looksLike(redThenBlue.render().atFraction(0.45, 0.5), opaque(blue), 0));
    // Red spans 0.3 to 0.5 of the width and blue 0.4 to 0.6, so 0.45 is the middle of the part
    // they share.
    EXPECT_TRUE(looksLike(blueThenRed.render().atFraction(0.45, 0.5), opaque(red), 0));
}

// --- Texts ------------------------------------------------------------------

TEST(RenderedText, StartsAtItsPointOrCentresOnIt) {
    for (const bool centred : {false, true}) {
        SCOPED_TRACE(centred ? "centred" : "left-aligned");
        Scene scene;
        sim::DrawnText& text = scene.text("Spiel Optionen", 0.3f, 0.3f, 0.6f);
        // This goes through the reference into the queued text, so it has to come before textInk()
        // renders the scene.
        text.style.centre = centred;
        const Box ink = textInk(scene);
        ASSERT_FALSE(ink.empty());
        // The font's em in pixels at scale 0.6. The tolerances below are parts of it, since the
        // gap between a text's start and its first ink grows with the letters.
        const double em = 0.6 * sim::render::TextEmPerScale * 1080;
        if (centred) {
            EXPECT_NEAR(ink.centreX(), 0.3 * 1920, 0.1 * em);
        } else {
            EXPECT_NEAR(ink.left, 0.3 * 1920, 0.15 * em);
        }
        // The given y is the top of the line: the letters hang below it.
        EXPECT_GE(ink.top, 0.3 * 1080 - 1);
        // Both lower limits are needed: the first stops the text from starting too far below its
        // y, the second stops it from running on to another line.
        EXPECT_LE(ink.top, 0.3 * 1080 + 0.5 * em);
        EXPECT_LE(ink.bottom, 0.3 * 1080 + 1.3 * em);
    }
}

TEST(RenderedText, ScaleOneIsALineOfAbout1In22OfTheScreenHeight) {
    // Capitals without descenders: the ink height is the face's cap height.
    const auto capHeight = [](float scale, int height) {
        // The width follows from the height at 16:9, multiplied before the integer division: 720 *
        // 16 / 9 = 1280.
        Scene scene(height * 16 / 9, height);
        scene.text("HEXEN", 0.1f, 0.2f, scale);
        return textInk(scene).height();
    };
    // A line is about 49.1 pixels here, so the capitals of scale 1 must be between 27 and 41.7
    // pixels high.
    const double line = 1080.0 / 22.0;
    EXPECT_GT(capHeight(1.0f, 1080), 0.55 * line);
    EXPECT_LT(capHeight(1.0f, 1080), 0.85 * line);
    // The cast keeps this from being an integer division. The tolerance allows for heights in
    // whole pixels, where one pixel more or less shifts the ratio noticeably at the smaller scale.
    EXPECT_NEAR(static_cast<double>(capHeight(0.8f, 1080)) / capHeight(0.4f, 1080), 2.0, 0.15);
    // Sizes follow the screen height, like every other position.
    EXPECT_NEAR(static_cast<double>(capHeight(0.5f, 720)) / capHeight(0.5f, 1080), 720.0 / 1080.0, 0.06);
}

TEST(RenderedText, WrapsAtSpacesToStayWithinItsWrap) {
    const std::string words = "one two three four five six seven eight";
    Scene unwrapped, wrapped;
    unwrapped.text(words, 0.1f, 0.2f, 0.5f);
    sim::DrawnText& narrow = wrapped.text(words, 0.1f, 0.2f, 0.5f);
    // 0.3 of the width is column 576. The unwrapped text has to run past it, or the wrapped one
    // would prove nothing.
    narrow.style.wrapEnd = 0.3f;
    const double em = 0.5 * sim::render::TextEmPerScale * 1080;
    const Box oneLine = textInk(unwrapped), lines = textInk(wrapped);
    EXPECT_LT(oneLine.height(), 1.3 * em);
    EXPECT_GT(oneLine.right, 0.3 * 1920);
    EXPECT_LE(lines.right, 0.3 * 1920 + 1);
    // Two lines would stay below two ems of ink, while a single line is held under 1.3 ems above.
    EXPECT_GT(lines.height(), 2.0 * em) << "three lines at least";
    EXPECT_NEAR(lines.left, oneLine.left, 1);
}

TEST(ColourCodes, SplitTextIntoRunsOfOneLookAndAreNotShown) {
    // The alpha of 200 is there to show that a colour code replaces red, green and blue but keeps
    // the text's own alpha, as `red` and `blue` expect.
    const Rgba own{255, 255, 255, 200};
    const Rgba red{224, 50, 50, 200}, blue{93, 182, 229, 200};
    struct Run {
        std::string text;
        Rgba colour;
        bool bold;
        bool lineBreak;
    };
    struct Case {
        std::string text;
        std::vector<Run> runs;
    };
    // The cases fix these rules: ~s~ ends both colour and bold, a second ~h~ ends bold, ~n~ is a
    // run of its own with no text, an unknown code such as ~z~ is dropped, and tildes around
    // something with a space stay as text. Codes with no text between them leave no empty run, so
    // "~r~~h~both~s~" is one run.
    const Case cases[] = {
        {"~r~Error:~s~ Invalid Input.", {{"Error:", red, false, false}, {" Invalid Input.", own, false, false}}},
        {"Einstellungen  ~b~>", {{"Einstellungen  ", own, false, false}, {">", blue, false, false}}},
        {"~h~You~s~ are being aimed at.", {{"You", own, true, false}, {" are being aimed at.", own, false, false}}},
        {"~h~bold~h~ plain", {{"bold", own, true, false}, {" plain", own, false, false}}},
        {"~r~~h~both~s~", {{"both", red, true, false}}},
        {"one~n~two", {{"one", own, false, false}, {"", own, false, true}, {"two", own, false, false}}},
        {"~z~hidden code", {{"hidden code", own, false, false}}},
        {"a ~ b ~x y~", {{"a ~ b ~x y~", own, false, false}}},
        {"~R~upper case", {{"upper case", red, false, false}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<sim::render::TextRun> got = sim::render::splitColourCodes(c.text, own);
        // The loop indexes the expected runs by the position in `got`, so the sizes must match
        // before it starts.
        ASSERT_EQ(got.size(), c.runs.size());
        for (std::size_t n = 0; n < got.size(); ++n) {
            EXPECT_EQ(got[n].text, c.runs[n].text);
            EXPECT_EQ(got[n].bold, c.runs[n].bold);
            EXPECT_EQ(got[n].lineBreak, c.runs[n].lineBreak);
            const Rgba& want = c.runs[n].colour;
            EXPECT_TRUE(got[n].colour.r == want.r && got[n].colour.g == want.g && got[n].colour.b == want.b &&
                        got[n].colour.a == want.a)
                << "run " << n;
        }
    }
}

TEST(ColourCodes, ColourTheirRunsOnScreenAndTakeNoRoom) {
    Scene coded, plain, bold;
    // The colour is set to opaque white so that the run after ~s~ can be picked out by isWhite
    // below.
    coded.text("~r~MMMM~s~ MMMM", 0.1f, 0.2f, 1.0f).style.colour = {255, 255, 255, 255};
    plain.text("MMMM MMMM", 0.1f, 0.2f, 1.0f);
    bold.text("~h~MMMM~s~ MMMM", 0.1f, 0.2f, 1.0f);
    const Box codedInk = textInk(coded), plainInk = textInk(plain), boldInk = textInk(bold);
    // If the codes were drawn or left a gap, the coded text would end further right than the same
    // letters without codes.
    EXPECT_NEAR(codedInk.left, plainInk.left, 1);
    EXPECT_NEAR(codedInk.right, plainInk.right, 1);
    EXPECT_GT(boldInk.width(), plainInk.width()) << "~h~ draws its run in bold";

    const Image image = coded.render(), backdrop = coded.backdrop();
    const auto isWhite = [](Pixel p) { return near(p, {255, 255, 255}, 12); };
    // The filter keeps only pixels of one hue, so each run of the same text gets its own box.
    const Box redInk = inkBox(image, backdrop, wholeImage(image), 40, reddish);
    const Box whiteInk = inkBox(image, backdrop, wholeImage(image), 40, isWhite);
    // An empty box has right -1 and left at the image's width, so the comparison below would pass
    // with nothing drawn; these two checks rule that out.
    ASSERT_FALSE(redInk.empty());
    ASSERT_FALSE(whiteInk.empty());
    EXPECT_LT(redInk.right, whiteInk.left) << "red up to ~s~, the text's own colour after it";
}

TEST(GameFonts, ResembleTheGameFacesWithInstalledFonts) {
    using sim::render::gameFont;
    for (const int id : {0, 1, 2, 4, 7, 14}) {
        SCOPED_TRACE("font " + std::to_string(id));
        EXPECT_TRUE(gameFont(id).installedChoice)
            << "none of its families is installed (scripts/setup.sh installs them); fontconfig gave "
            << gameFont(id).family;
    }
    EXPECT_TRUE(gameFont(1).italic) << gameFont(1).family;
    EXPECT_TRUE(gameFont(2).monospace) << gameFont(2).family;
    EXPECT_TRUE(gameFont(2).capitals);
    EXPECT_GE(gameFont(7).weight, 200) << "bold or heavier: " << gameFont(7).family;
    EXPECT_EQ(gameFont(3).family, gameFont(0).family) << "an id without a face of its own draws in font 0";
    EXPECT_EQ(gameFont(999).family, gameFont(0).family);

    const auto inkWidth = [](const std::string& text, int font) {
        Scene scene;
        scene.text(text, 0.1f, 0.2f, 0.8f, font);
        return textInk(scene).width();
    };
    EXPECT_LT(inkWidth("Menu Schriftarten", 4), 0.9 * inkWidth("Menu Schriftarten", 0)) << "font 4 is condensed";
    // The widths must be equal to the pixel, which holds only if the lower-case text is drawn with
    // the very same glyphs.
    EXPECT_EQ(inkWidth("caps only", 2), inkWidth("CAPS ONLY", 2)) << "font 2 draws capitals";
}

// --- Sprites ----------------------------------------------------------------

// A 200-pixel sprite in the middle of the screen: how far its ink reaches
// from the centre toward each side.
struct Reach {
    int left, right, up, down;
};

// `picture`, when given, receives the rendered image, so the caller can check single pixels
// without drawing the sprite again.
Reach spriteReach(const std::string& texture, float heading, Rgba tint, Image* picture = nullptr) {
    Scene scene;
    scene.sprite(texture, 0.5f, 0.5f, 200.0f / 1920, 200.0f / 1080, heading, tint);
    const Image image = scene.render();
    const Box ink = inkBox(image, scene.backdrop(), wholeImage(image));
    if (picture != nullptr) *picture = image;
    // Columns are inclusive, hence the + 1 on the right and lower sides: ink from 860 to 1059
    // reaches 100 to the left and 1060 - 960 = 100 to the right.
    return {960 - ink.left, ink.right + 1 - 960, 540 - ink.top, ink.bottom + 1 - 540};
}

TEST(RenderedSprites, ArrowRightPointsWhereItsHeadingTurnsItClockwise) {
    const Rgba tint{167, 23, 172, 255};
    struct Case {
        float heading;
        const char* pointsTo;
    };
    for (const Case& c : {Case{0, "right"}, Case{90, "down"}, Case{180, "left"}, Case{270, "up"}}) {
        SCOPED_TRACE(c.pointsTo);
        Image image;
        const Reach reach = spriteReach("arrowright", c.heading, tint, &image);
        // As a std::string the direction is compared by its characters; two const char pointers
        // would compare addresses.
        const std::string to = c.pointsTo;
        // The tip reaches further from the centre than the arrow's back.
        const int tipReach = to == "right" ? reach.right : to == "left" ? reach.left : to == "down" ? reach.down : reach.up;
        const int backReach = to == "right" ? reach.left : to == "left" ? reach.right : to == "down" ? reach.up : reach.down;
        // The 8 pixels keep anti-aliased edges from deciding the direction. A sprite that draws
        // nothing fails too, since opposite sides then come out equal.
        EXPECT_GT(tipReach, backReach + 8);
        EXPECT_TRUE(looksLike(image.at(960, 540), opaque(tint), 0)) << "the arrow is white, tinted";
    }
}

TEST(RenderedSprites, UpAndDownArrowsSitAboveAndBelowTheCentre) {
    const Rgba tint{40, 160, 220, 255};
    Image image;
    const Reach reach = spriteReach("shop_arrows_upANDdown", 0, tint, &image);
    EXPECT_NEAR(reach.up, reach.down, 2);
    EXPECT_NEAR(reach.left, reach.right, 2);
    // The sprite reaches at most 100 pixels from the centre, so 50 lies in the middle of its upper
    // half, and the next check does the same for the lower half.
    EXPECT_TRUE(looksLike(image.at(960, 540 - 50), opaque(tint), 0));
    EXPECT_TRUE(looksLike(image.at(960, 540 + 50), opaque(tint), 0));
    const Image backdrop = sim::render::renderBackdrop(1920, 1080);
    // The gap has to be fully transparent: any tint at the centre would differ from the backdrop.
    EXPECT_TRUE(looksLike(image.at(960, 540), backdrop.at(960, 540), 0)) << "a gap between the two arrows";
}

// --- The game's message places ----------------------------------------------

TEST(RenderedMessages, SubtitleShowsAtTheBottomCentreForItsDuration) {
    Scene scene;
    // With a start at 1000 and 2000 ms to run, the subtitle is due until 3000: the pictures at
    // 2999 and 3000 lie on either side of that end.
    scene.screen.subtitles.push_back({"~r~Error:~s~ Es wurde kein Wegpunkt gesetzt!.", 2000, 1000});
    const Image backdrop = scene.backdrop();
    // Rows 810 to 1079, the lowest quarter of the screen, so that nothing drawn higher up counts
    // as the subtitle's ink.
    const Box lowerScreen{0, 1080 * 3 / 4, 1919, 1079};

    const Image during = scene.render(2999);
    const Box ink = inkBox(during, backdrop, lowerScreen);
    ASSERT_FALSE(ink.empty());
    EXPECT_NEAR(ink.centreX(), 960, 0.02 * 1920);
    EXPECT_GT(ink.top, 0.8 * 1080);
    EXPECT_LT(ink.bottom, 0.95 * 1080);
    EXPECT_FALSE(inkBox(during, backdrop, lowerScreen, 40, reddish).empty()) << "~r~ shows red";

    EXPECT_TRUE(inkBox(scene.render(3000), backdrop, lowerScreen).empty()) << "gone when its 2000 ms are over";
}

TEST(RenderedMessages, FeedStacksRecentPostsAtTheLowerLeftNewestLowest) {
    Scene scene;
    // The posts are made at 0 and 1000, each in a colour of its own, so their boxes can be told
    // apart in one picture.
    scene.screen.notifications.push_back({"~r~Older post", 0, 1});
    scene.screen.notifications.push_back({"~b~Newer post", 1000, 2});
    const Image backdrop = scene.backdrop();
    const Image image = scene.render(2000);
    const Box whole = wholeImage(image);
    const Box red = inkBox(image, backdrop, whole, 40, reddish);
    const Box blue = inkBox(image, backdrop, whole, 40, bluish);
    ASSERT_FALSE(red.empty());
    ASSERT_FALSE(blue.empty());
    // Rows count downward, so this also says that the two posts do not overlap.
    EXPECT_LT(red.bottom, blue.top) << "the newer post lies below the older one";
    for (const Box& post : {red, blue}) {
        // At this size a post must end left of column 307 and lie between rows 540 and 864.
        EXPECT_LT(post.right, 0.16 * 1920);
        EXPECT_GT(post.top, 0.5 * 1080);
        EXPECT_LT(post.bottom, 0.8 * 1080);
    }
    // Counted from the newer post's time, the later of the two, so the older one ran out 1000 ms
    // before.
    EXPECT_TRUE(inkBox(scene.render(1000 + sim::Screen::NotificationShowMs), backdrop, whole).empty())
        << "both posts have left the feed";
}

}  // namespace
