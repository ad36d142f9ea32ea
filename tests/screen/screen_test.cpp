// The simulated game's screen: the text style a drawn text consumes, text
// entries and their components, streamed texture dictionaries, messages,
// STRING_TO_INT, and the screen printed as text.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <sstream>
#include <string>

#include "core/host.h"
#include "host/natives.h"
#include "scenario/scenario.h"
#include "support/script_probe.h"
#include "scenario/screen_text.h"
#include "natives/strings.h"

namespace {

// Each test gets its own host, because gtest builds a new fixture object per test, so a style,
// setting or message from one test cannot reach another. A test makes its native calls inside a
// step given to onScript and, once the frames have run, reads what the host recorded.
class Screen : public ::testing::Test {
protected:
    sim::Host host;

    // Runs `step` on the script fiber in each of the next `frames` frames.
    void onScript(const std::function<void()>& step, int frames = 1) {
        // The probe is started before the frames and stopped after them, so a second onScript in
        // the same test runs only its own step. Steps that capture locals by reference rely on
        // those locals living until this returns.
        probe::start(host, step);
        host.runFrames(frames);
        probe::stop(host);
    }
    // A reference into the live world, not a copy: after a run of several frames it shows the last
    // one only.
    const sim::DrawList& frame() const { return host.world.screen.frame; }
};

// Sets no style of its own, so the text takes whatever style the caller has set before. The entry
// comes first, then its component, then the draw; tests check the fixed place 0.5, 0.25.
void drawString(const char* text) {
    _SET_TEXT_ENTRY("STRING");
    ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME(text);
    _DRAW_TEXT(0.5f, 0.25f, 0);
}

TEST_F(Screen, ADrawnTextConsumesTheStyle) {
    onScript([] {
        // The values checked below differ from the defaults, so one left over would show on the
        // second text: font 7 against 0, scale 0.75 against 1, alpha 4 against 255.
        SET_TEXT_FONT(7);
        SET_TEXT_SCALE(0.75f, 0.75f);
        SET_TEXT_COLOUR(1, 2, 3, 4);
        SET_TEXT_CENTRE(true);
        SET_TEXT_WRAP(0.1f, 0.9f);
        SET_TEXT_DROPSHADOW(2, 0, 0, 0, 255);
        SET_TEXT_EDGE(1, 0, 0, 0, 205);
        SET_TEXT_OUTLINE();
        drawString("~b~styled");
        // No style call stands between the two draws, so this text must come out in the defaults.
        drawString("plain");
    });
    ASSERT_FALSE(host.failed()) << host.failure();
    // An ASSERT, since the lines below index the list and must not run on a shorter one.
    ASSERT_EQ(frame().texts.size(), 2u);
    const sim::DrawnText& styled = frame().texts[0];
    // The colour marker stays in the recorded text as it was passed.
    EXPECT_EQ(styled.text, "~b~styled");
    EXPECT_EQ(styled.entry, "STRING");
    EXPECT_FLOAT_EQ(styled.x, 0.5f);
    EXPECT_FLOAT_EQ(styled.y, 0.25f);
    EXPECT_EQ(styled.style.font, 7);
    EXPECT_FLOAT_EQ(styled.style.scaleY, 0.75f);
    EXPECT_EQ(styled.style.colour.a, 4);
    EXPECT_TRUE(styled.style.centre);
    EXPECT_FLOAT_EQ(styled.style.wrapEnd, 0.9f);
    EXPECT_TRUE(styled.style.dropShadow);
    EXPECT_TRUE(styled.style.edge);
    EXPECT_TRUE(styled.style.outline);
    const sim::TextStyle& plain = frame().texts[1].style;
    EXPECT_EQ(plain.font, 0);
    EXPECT_FLOAT_EQ(plain.scaleY, 1.0f);
    EXPECT_FALSE(plain.centre);
    EXPECT_FALSE(plain.outline);
    EXPECT_EQ(plain.colour.a, 255);
}

TEST_F(Screen, ADropShadowOrEdgeOfSizeZeroIsNone) {
    onScript([] {
        // The calls are made, but with size 0; the flags must stay false, where sizes 2 and 1 in
        // the test above turn them on.
        SET_TEXT_DROPSHADOW(0, 0, 0, 0, 0);
        SET_TEXT_EDGE(0, 0, 0, 0, 0);
        drawString("x");
    });
    ASSERT_EQ(frame().texts.size(), 1u);
    EXPECT_FALSE(frame().texts[0].style.dropShadow);
    EXPECT_FALSE(frame().texts[0].style.edge);
}

//   entry           components                  visible text
//   NUMBER          float 1.1, 2 decimals       "1.10"
//   NUMBER          float 0.9, 2 decimals       "0.90"
//   NUMBER          float 167, 0 decimals       "167"
//   NUMBER          float 2.5, 0 decimals       "2" (rounded to even, as printf does)
//   NUMBER          integer -3                  "-3"
//   CM_ITEM_COUNT   integers 3, 18              "3 / 18"
TEST_F(Screen, TextEntriesResolveTheirComponents) {
    onScript([] {
        // Values and decimals pair up by index. 2.5 is exact in binary, so with 0 decimals it is a
        // true tie and goes to the even 2, not to 3.
        const float values[] = {1.1f, 0.9f, 167.0f, 2.5f};
        const int decimals[] = {2, 2, 0, 0};
        for (int n = 0; n < 4; ++n) {
            _SET_TEXT_ENTRY("NUMBER");
            ADD_TEXT_COMPONENT_FLOAT(values[n], decimals[n]);
            _DRAW_TEXT(0.0f, 0.0f, 0);
        }
        _SET_TEXT_ENTRY("NUMBER");
        ADD_TEXT_COMPONENT_INTEGER(-3);
        _DRAW_TEXT(0.0f, 0.0f, 0);
        _SET_TEXT_ENTRY("CM_ITEM_COUNT");
        // Components fill the entry in the order they are added: 3, then 18, gives "3 / 18".
        ADD_TEXT_COMPONENT_INTEGER(3);
        ADD_TEXT_COMPONENT_INTEGER(18);
        _DRAW_TEXT(0.0f, 0.0f, 0);
    });
    ASSERT_FALSE(host.failed()) << host.failure();
    std::vector<std::string> texts;
    for (const sim::DrawnText& t : frame().texts) texts.push_back(t.text);
    // Comparing whole lists also checks the number of texts and their order.
    EXPECT_EQ(texts, (std::vector<std::string>{"1.10", "0.90", "167", "2", "-3", "3 / 18"}));
    EXPECT_EQ(frame().texts.back().entry, "CM_ITEM_COUNT");
}

TEST_F(Screen, AnUnknownTextLabelEndsTheScenario) {
    onScript([] { _SET_TEXT_ENTRY("NO_SUCH_LABEL"); });
    // A script mistake is recorded as the host's failure, and its message must name the label so
    // that the faulty call can be found.
    ASSERT_TRUE(host.failed());
    EXPECT_NE(host.failure().find("NO_SUCH_LABEL"), std::string::npos) << host.failure();
}

TEST_F(Screen, DrawingATextWithoutItsEntryEndsTheScenario) {
    // The host is new, so no entry has been set when the draw comes.
    onScript([] { _DRAW_TEXT(0.1f, 0.1f, 0); });
    ASSERT_TRUE(host.failed());
    EXPECT_NE(host.failure().find("_DRAW_TEXT"), std::string::npos) << host.failure();
}

TEST_F(Screen, AComponentForOneCommandDoesNotReachTheNext) {
    onScript([] {
        _SET_TEXT_ENTRY_2("STRING");
        ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME("subtitle");
        _DRAW_SUBTITLE_TIMED(1500, true);
        _SET_TEXT_ENTRY("STRING");
        // Drawn with no component of its own. "subtitle" was used up by the subtitle command, so
        // the text must be empty.
        _DRAW_TEXT(0.0f, 0.0f, 0);
    });
    ASSERT_FALSE(host.failed()) << host.failure();
    ASSERT_EQ(frame().texts.size(), 1u);
    EXPECT_EQ(frame().texts[0].text, "");
    ASSERT_EQ(host.world.screen.subtitles.size(), 1u);
    EXPECT_EQ(host.world.screen.subtitles[0].durationMs, 1500u);
}

// A frame's texts and components reuse the storage of the frame before:
// each still reads only what was added for it, in its own style and place.
TEST_F(Screen, TheNextFramesTextsReadOnlyTheirOwnComponents) {
    // Counts the steps across both frames; the first frame draws three texts, the second only two.
    int frameNumber = 0;
    onScript(
        [&frameNumber] {
            if (frameNumber++ == 0) {
                // Long enough that the usual std::string keeps it on the heap, so a slot used
                // again would still hold its characters if they were not cleared.
                drawString("a label longer than any short string");
                SET_TEXT_FONT(7);
                SET_TEXT_CENTRE(true);
                _SET_TEXT_ENTRY("NUMBER");
                ADD_TEXT_COMPONENT_FLOAT(2.5f, 1);
                _DRAW_TEXT(0.75f, 0.5f, 0);
                drawString("third");
                return;
            }
            // Takes the place of the long label and adds no component, so it must read as empty.
            _SET_TEXT_ENTRY("STRING");
            _DRAW_TEXT(0.0f, 0.0f, 0);
            // Takes the place of the centred font 7 number drawn at 0.75, 0.5; the checks on the
            // second text look for traces of that style and position.
            drawString("x");
        },
        2);
    ASSERT_FALSE(host.failed()) << host.failure();
    std::vector<std::string> texts;
    for (const sim::DrawnText& t : frame().texts) texts.push_back(t.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"", "x"}));
    const sim::DrawnText& second = frame().texts[1];
    EXPECT_EQ(second.entry, "STRING");
    EXPECT_EQ(second.style.font, 0);
    EXPECT_FALSE(second.style.centre);
    // Exact comparison works here, as 0.5 and 0.25 have exact float values.
    EXPECT_EQ(second.x, 0.5f);
    EXPECT_EQ(second.y, 0.25f);
    // The drawing order must also start anew: two items, not the three of the first frame or five
    // in all.
    EXPECT_EQ(frame().order.size(), 2u);
}

// The texts of float components are kept by value and decimals; whatever
// the order of asking, each reads as printf's "%.*f" writes it.
TEST(NumberTexts, EveryNumberReadsAsPrintfWritesIt) {
    // 0.0f and -0.0f compare equal, yet printf writes "0" and "-0", so texts kept by plain float
    // equality would mix them up. -0.04f likewise keeps its sign when rounded to "-0.0".
    std::vector<float> values = {0.0f, -0.0f, 0.05f, -0.04f, 2.5f, 1e-8f, 167.0f, 3.4028235e38f,
                                 std::numeric_limits<float>::infinity()};
    for (int n = 0; n < 200; ++n) values.push_back(static_cast<float>(n) * 1.37f - 90.0f);
    sim::NumberTexts numbers;
    // The second round asks again for numbers already asked for, so a kept text is checked as well
    // as a new one.
    for (int round = 0; round < 2; ++round) {
        for (float value : values) {
            for (int decimals = -1; decimals <= 10; ++decimals) {
                // Decimals are held to 0 through 9: -1 reads as 0 and 10 reads as 9.
                const int written = decimals < 0 ? 0 : decimals > 9 ? 9 : decimals;
                // The longest text is the largest float with 9 decimals: 39 digits, the point and
                // 9 more make 49 characters, which fits with the terminator.
                char expected[64];
                std::snprintf(expected, sizeof expected, "%.*f", written, static_cast<double>(value));
                ASSERT_EQ(numbers.fixed(value, decimals), expected) << value << " with " << decimals << " decimals";
            }
        }
    }
}

// Loaded `texture-load-frames` frames after the first request; before that
// the size is the game's 4 x 4 of a missing texture and a sprite draws nothing.
TEST_F(Screen, ATextureDictionaryLoadsSomeFramesAfterItsRequest) {
    // runScenarioLine answers an empty string on success and an error text otherwise.
    ASSERT_EQ(sim::runScenarioLine(host, "set texture-load-frames 3"), "");
    std::vector<bool> loaded;
    std::vector<float> widths;
    onScript(
        [&] {
            // Asked for again in every frame, as scripts do. The repeats are counted but must not
            // restart the wait.
            REQUEST_STREAMED_TEXTURE_DICT("CommonMenu", false);
            loaded.push_back(HAS_STREAMED_TEXTURE_DICT_LOADED("CommonMenu"));
            widths.push_back(GET_TEXTURE_RESOLUTION("CommonMenu", "shop_arrows_upANDdown").x);
            // Drawn in every frame, also before the dictionary is loaded, when the call must be
            // accepted without failing.
            DRAW_SPRITE("CommonMenu", "arrowright", 0.5f, 0.5f, 0.1f, 0.1f, 90.0f, 1, 2, 3, 255, false, 0);
            REQUEST_STREAMED_TEXTURE_DICT("Unknown", false);
            EXPECT_FALSE(HAS_STREAMED_TEXTURE_DICT_LOADED("Unknown"));
        },
        5);
    // With 3 load frames, a request in the first frame is answered false in frames one to three
    // and true from the fourth on; the width changes from 4 to 64 in that same frame.
    EXPECT_EQ(loaded, (std::vector<bool>{false, false, false, true, true}));
    EXPECT_EQ(widths, (std::vector<float>{4, 4, 4, 64, 64}));
    EXPECT_EQ(host.world.screen.textureDictionaries["CommonMenu"].requests, 5);
    ASSERT_EQ(frame().sprites.size(), 1u);
    EXPECT_EQ(frame().sprites[0].texture, "arrowright");
    EXPECT_FLOAT_EQ(frame().sprites[0].heading, 90.0f);
    EXPECT_EQ(frame().sprites[0].colour.a, 255);
}

TEST_F(Screen, SettingsRefuseMalformedValues) {
    EXPECT_EQ(sim::runScenarioLine(host, "set screen 1280x720"), "");
    EXPECT_EQ(host.world.screen.width, 1280);
    EXPECT_EQ(host.world.screen.height, 720);
    // One number missing, a width of zero, a third number, and a negative count.
    for (const char* line : {"set screen 1280", "set screen 0x720", "set screen 1280x720x2", "set texture-load-frames -1"})
        EXPECT_NE(sim::runScenarioLine(host, line), "") << line;
    // A refused line must leave the earlier setting alone; "0x720" would otherwise have left a
    // width of 0.
    EXPECT_EQ(host.world.screen.width, 1280);
}

//   text             read   value
//   "120", "+7"      yes    120, 7
//   "-17"            yes    -17
//   "-2147483648"    yes    -2147483648
//   "2147483647"     yes    2147483647
//   "2147483648"     no     (too big)
//   "", "-", "+"     no
//   " 1", "1 ", "1A", "0x1", "1.5", "--1"   no
TEST(StringToInt, ReadsAnOptionalSignAndDigitsOnly) {
    struct Case {
        const char* text;
        bool read;
        int value;
    };
    // The smallest int has a magnitude one above the largest, so reading the digits as a positive
    // int and negating afterwards would overflow on it.
    const Case cases[] = {{"120", true, 120},        {"+7", true, 7},      {"-17", true, -17},
                          {"-2147483648", true, INT32_MIN}, {"2147483647", true, 2147483647},
                          {"2147483648", false, 0},  {"", false, 0},       {"-", false, 0},
                          {"+", false, 0},           {" 1", false, 0},     {"1 ", false, 0},
                          {"1A", false, 0},          {"0x1", false, 0},    {"1.5", false, 0},
                          {"--1", false, 0},         {"99999999999", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        // 42 is no case's value, so both a missing write and an unwanted one are seen.
        int value = 42;
        EXPECT_EQ(sim::gameStringToInt(c.text, value), c.read);
        EXPECT_EQ(value, c.read ? c.value : 42) << "a failed reading leaves the number alone";
    }
}

//   text                         answer   out-value
//   "120", " 12", "+7", "12A"    true     120, 12, 7, 12
//   "-17", "A"                   true     -17, 0
//   "99999999999", "-99999999999" true    2147483647, -2147483648
//   "", 64 characters            false    -999
TEST(StringToInt, TheDocumentedReadingIsStrtolAndRefusesEmptyAndLongTexts) {
    struct Case {
        std::string text;
        bool read;
        int value;
    };
    // Unlike the reading above, text without digits succeeds with 0, trailing characters are
    // ignored and numbers out of range stop at the int limits. Length decides at the end: 63
    // characters are read, 64 are refused.
    const Case cases[] = {{"120", true, 120},       {" 12", true, 12},     {"+7", true, 7},
                          {"12A", true, 12},        {"-17", true, -17},    {"A", true, 0},
                          {"99999999999", true, INT32_MAX},                {"-99999999999", true, INT32_MIN},
                          {"", false, -999},        {std::string(63, '1'), true, INT32_MAX},
                          {std::string(64, '1'), false, -999}};
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        // A refused text must overwrite this with -999, whereas gameStringToInt leaves the number
        // alone.
        int value = 42;
        EXPECT_EQ(sim::documentedStringToInt(c.text.c_str(), value), c.read);
        EXPECT_EQ(value, c.value);
    }
    int value = 42;
    // A null pointer is refused just as an empty text is.
    EXPECT_FALSE(sim::documentedStringToInt(nullptr, value));
    EXPECT_EQ(value, -999);
}

TEST_F(Screen, StringToIntAnswersTrueOnSuccessByDefaultAndZeroOnSuccessWhenSet) {
    int good = 0, bad = 5;
    // Both answers start as the opposite of what is expected, so a call that never ran would fail
    // the checks.
    bool goodAnswer = false, badAnswer = true;
    onScript([&] {
        goodAnswer = STRING_TO_INT("-17", &good);
        badAnswer = STRING_TO_INT("", &bad);
    });
    EXPECT_TRUE(goodAnswer);
    EXPECT_EQ(good, -17);
    EXPECT_FALSE(badAnswer);
    EXPECT_EQ(bad, -999);

    ASSERT_EQ(sim::runScenarioLine(host, "set string-to-int zero-on-success"), "");
    // Reset because the first part already left -17 here, which would hide a missing write.
    good = 0;
    bad = 5;
    onScript([&] {
        goodAnswer = STRING_TO_INT("-17", &good);
        // The default reading would accept "abc" as 0; in this mode it fails, which is answered
        // with true, and the out-value keeps its 5.
        badAnswer = STRING_TO_INT("abc", &bad);
    });
    EXPECT_FALSE(goodAnswer);
    EXPECT_EQ(good, -17);
    EXPECT_TRUE(badAnswer);
    EXPECT_EQ(bad, 5);
    EXPECT_NE(sim::runScenarioLine(host, "set string-to-int maybe"), "");
}

// The `show` event prints the frame in drawing order; the text on the
// smaller of two rectangles that cover it is marked.
TEST_F(Screen, ShowPrintsTheFrameAndTheMessages) {
    std::ostringstream report;
    host.report = &report;
    onScript([] {
        // Rectangles are given by centre and size: this one covers x 0.3 to 0.7 and y 0.2 to 0.8,
        // the next one only y 0.2825 to 0.3175.
        DRAW_RECT(0.5f, 0.5f, 0.4f, 0.6f, 20, 20, 20, 200, false);
        DRAW_RECT(0.5f, 0.3f, 0.4f, 0.035f, 255, 255, 255, 140, false);
        _SET_TEXT_ENTRY("STRING");
        ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME("under the box");
        // At y 0.29 the point lies in both rectangles, so its line is marked with ">". The text at
        // y 0.5 lies in the large one only and stays unmarked.
        _DRAW_TEXT(0.4f, 0.29f, 0);
        _SET_TEXT_ENTRY("STRING");
        ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME("beside it");
        _DRAW_TEXT(0.4f, 0.5f, 0);
        _SET_NOTIFICATION_TEXT_ENTRY("STRING");
        ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME("posted");
        _DRAW_NOTIFICATION(false, true);
    });
    ASSERT_EQ(sim::runScenarioLine(host, "show"), "");
    const std::string text = report.str();
    // One frame has run and no screen size was set, so this also checks the default of 1920x1080.
    EXPECT_NE(text.find("screen after frame 1 (1920x1080)\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  rect    x 0.5000 y 0.3000 w 0.4000 h 0.0350 rgba 255 255 255 140\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("> text    \"under the box\" x 0.4000 y 0.2900 font 0 scale 1.00 rgba 255 255 255 255\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("  text    \"beside it\""), std::string::npos) << text;
    EXPECT_NE(text.find("notification \"posted\"\n"), std::string::npos) << text;
    EXPECT_EQ(sim::runScenarioLine(host, "show extra"), "usage: show");
}

TEST_F(Screen, ASubtitleLeavesTheScreenAfterItsDuration) {
    onScript([] {
        _SET_TEXT_ENTRY_2("STRING");
        ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME("short");
        _DRAW_SUBTITLE_TIMED(100, true);
    });
    // The lookup takes the time to ask about, so the same list gives the subtitle now and null
    // once its 100 ms have passed.
    const sim::Subtitle* shown = host.world.screen.subtitleOnScreen(host.gameTime());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text, "short");
    host.runFor(100);
    EXPECT_EQ(host.world.screen.subtitleOnScreen(host.gameTime()), nullptr);
    EXPECT_EQ(host.world.screen.subtitles.size(), 1u) << "kept as the record of what was shown";
}

}  // namespace
