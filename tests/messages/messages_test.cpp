// The text services: the scratch text of joinText, subtitles, feed
// notifications and parseTypedInt, linked directly; those that call
// natives run on the simulated script fiber.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/host.h"
#include "scenario/scenario.h"
#include "support/script_probe.h"
#include "text/messages.h"

namespace {

// Nothing is put between the two parts, so a link suffix brings its own leading spaces. Either
// part, or both, may be empty.
TEST(JoinText, JoinsTwoTextsInTheScratchText) {
    struct Case {
        const char* first;
        const char* second;
        const char* joined;
    };
    const Case cases[] = {
        {"VexlorV1 by Vexlor", "Vexlor.", "VexlorV1 by VexlorVexlor."},
        {"YouTube: ~b~", "Vexlor", "YouTube: ~b~Vexlor"},
        {"Title Box", "", "Title Box"},
        {"", "  ~b~>", "  ~b~>"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " + " + c.second);
        // Compared at once, because the next call writes over the same text.
        EXPECT_STREQ(joinText(c.first, c.second), c.joined);
    }
}

TEST(JoinText, TwoCallsInARowLeaveOnlyTheSecondResult) {
    const char* first = joinText("Menu Farben", "  ~b~>");
    const char* second = joinText("Rot", "");
    // On two character pointers EXPECT_EQ compares addresses, while EXPECT_STREQ below compares
    // the characters.
    EXPECT_EQ(first, second) << "one scratch text for every caller";
    EXPECT_STREQ(first, "Rot") << "the first result is overwritten, its longer tail cleared";
}

// A result longer than 49 characters is cut at 49 and stays terminated; the
// bytes after the scratch text are never written.
TEST(JoinText, CutsAtFortyNineCharacters) {
    const std::string fortyNine(49, 'A');
    struct Case {
        std::string first, second, joined;
    };
    // The cases lie around the limit: 30 + 19 fills the 49 exactly, 30 + 20 loses one B, and a
    // first part of 49 or 60 leaves no room for the second. The last case has the second part
    // alone run over.
    const Case cases[] = {
        {std::string(30, 'A'), std::string(19, 'A'), fortyNine},
        {std::string(30, 'A'), std::string(20, 'B'), std::string(30, 'A') + std::string(19, 'B')},
        {std::string(60, 'A'), "B", fortyNine},
        {std::string(49, 'A'), "B", fortyNine},
        {"", std::string(80, 'A'), fortyNine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first.size()) + " + " + std::to_string(c.second.size()));
        const char* joined = joinText(c.first.c_str(), c.second.c_str());
        EXPECT_EQ(std::strlen(joined), c.joined.size());
        EXPECT_EQ(std::string(joined), c.joined);
        EXPECT_EQ(joined[ScratchTextSize - 1], '\0');
    }
}

// A caller may extend the last result: the scratch text may be either part.
TEST(JoinText, TakesItsOwnLastResultAsEitherPart) {
    // ab points into the scratch text, so the next call reads its first part from the very bytes
    // it writes to.
    const char* ab = joinText("ab", "cd");
    EXPECT_STREQ(joinText(ab, "ef"), "abcdef");
    // The inner call runs first and leaves "xy" in the scratch text. The outer one must move that
    // behind the "<" before writing it, or the x would be lost.
    EXPECT_STREQ(joinText("<", joinText("x", "y")), "<xy");
}

// Runs a step on the simulated script fiber, where natives can be called, and lets the test look
// at the host afterwards. GoogleTest builds a new fixture for each test, so recorded calls, the
// screen and scenario settings last through several runOnScript calls of one test but do not reach
// the next.
class OnScript : public ::testing::Test {
protected:
    sim::Host host;

    // A failure inside the host would otherwise go unnoticed by a test whose own expectations
    // hold.
    void TearDown() override { EXPECT_FALSE(host.failed()) << host.failure(); }
    // Runs step once and returns after the probe has stopped, so step may capture the caller's
    // locals by reference and the results can be read straight away.
    void runOnScript(const std::function<void()>& step) {
        bool ran = false;
        probe::start(host, [&] {
            // Two frames are run, so the body may be entered again; the flag keeps a second pass
            // from repeating the calls and spoiling the counts.
            if (!ran) step();
            ran = true;
        });
        host.runFrames(2);
        probe::stop(host);
        // Set only after step has returned, so this also fails when step did not get to its end
        // within the two frames. An ASSERT here leaves this helper only, not the test that called
        // it.
        ASSERT_TRUE(ran);
    }
};

using ParseTypedInt = OnScript;

TEST_F(ParseTypedInt, CancelledTextIsZeroWithoutAskingTheGame) {
    // Starts at -1 so that a 0 can only have come from the call.
    std::int32_t value = -1;
    runOnScript([&] { value = parseTypedInt(cancelledText); });
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(host.callsOf(NativeId::STRING_TO_INT).empty());
}

// Under either answer of the game (`set string-to-int`), the result is what
// the game wrote, as its absolute value, and 0 when it wrote nothing or -999.
//
//   typed           documented answer (default)     older answer (0 on success)
//   "120"           120                             120
//   "-17"           17                              17
//   "2147483647"    2147483647                      2147483647
//   "99999999999"   2147483647 (strtol's end)       0 (too big)
//   "" (Enter)      0 (-999 written)                0 (nothing written)
//   "12A"           12                              0
//   "A", "0"        0                               0
//   "-2147483648"   0: the value no entry can type
TEST_F(ParseTypedInt, GivesTheAbsoluteValueOfWhatTheGameWroteUnderEitherAnswer) {
    struct Case {
        std::string typed;
        std::int32_t documented, older;
    };
    // The last case has no absolute value in 32 bits: 2147483648 is one more than the largest
    // std::int32_t, so the result is 0 instead of an overflow.
    const Case cases[] = {{"120", 120, 120},
                          {"-17", 17, 17},
                          {"2147483647", 2147483647, 2147483647},
                          {"99999999999", 2147483647, 0},
                          {"", 0, 0},
                          {"12A", 12, 0},
                          {"A", 0, 0},
                          {"0", 0, 0},
                          {"-2147483648", 0, 0}};
    for (const char* answer : {"true-on-success", "zero-on-success"}) {
        // The setting stays on the host until it is set again, so all the cases of one answer run
        // under it. An empty return means the line was accepted.
        ASSERT_EQ(sim::runScenarioLine(host, std::string("set string-to-int ") + answer), "");
        const bool documented = std::string(answer) == "true-on-success";
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(answer) + ": \"" + c.typed + "\"");
            char typed[50];
            std::snprintf(typed, sizeof typed, "%s", c.typed.c_str());  // not cancelledText, even when empty
            std::int32_t value = -1;
            // Drops the calls of earlier cases, so that the count below is of this case alone.
            host.calls.clear();
            runOnScript([&] { value = parseTypedInt(typed); });
            EXPECT_EQ(value, documented ? c.documented : c.older);
            const auto asked = host.callsOf(NativeId::STRING_TO_INT);
            ASSERT_EQ(asked.size(), 1u);
            // The game gets the text as typed, sign and trailing letters included; the result is
            // worked out from its answer.
            EXPECT_EQ(asked[0]->str(0), c.typed);
        }
    }
}

// A failed reading gives 0 even though the number of an earlier reading is
// still in the static out-value.
TEST_F(ParseTypedInt, AFailedReadingAfterAGoodOneIsZero) {
    // Under this answer trailing text fails the whole reading, as "12A" does in the table above,
    // so "5 5" counts as failed.
    ASSERT_EQ(sim::runScenarioLine(host, "set string-to-int zero-on-success"), "");
    std::int32_t good = 0, bad = -1;
    // Both readings happen in one step, so nothing but parseTypedInt itself can keep the 55 out of
    // the second result.
    runOnScript([&] {
        good = parseTypedInt("55");
        bad = parseTypedInt("5 5");
    });
    EXPECT_EQ(good, 55);
    EXPECT_EQ(bad, 0);
}

using Messages = OnScript;

TEST_F(Messages, ASubtitleIsShownForTwoSeconds) {
    runOnScript([] { showSubtitle("~r~Error:~s~ Invalid Input."); });
    std::vector<std::string> names;
    // The whole list of calls is compared, so an extra native or a changed order fails the test:
    // the entry is opened, the text added, then the subtitle drawn.
    for (const sim::CallRecord& c : host.calls) names.emplace_back(c.name());
    EXPECT_EQ(names, (std::vector<std::string>{"_SET_TEXT_ENTRY_2", "ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME",
                                               "_DRAW_SUBTITLE_TIMED"}));
    EXPECT_EQ(host.calls[0].str(0), "STRING");
    // The duration in milliseconds, which the screen's record below must repeat.
    EXPECT_EQ(host.calls[2].num(0), 2000);
    EXPECT_EQ(host.calls[2].num(1), 1);
    ASSERT_EQ(host.world.screen.subtitles.size(), 1u);
    EXPECT_EQ(host.world.screen.subtitles[0].text, "~r~Error:~s~ Invalid Input.");
    EXPECT_EQ(host.world.screen.subtitles[0].durationMs, 2000u);
}

// All three are sent in one step with no wait between them, so the subtitles compete for the same
// two seconds.
TEST_F(Messages, ANotificationGoesToTheFeedAndTwoSubtitlesBothReachTheGame) {
    runOnScript([] {
        showNotification("YouTube: ~b~Vexlor");
        showSubtitle("one");
        showSubtitle("two");
    });
    ASSERT_EQ(host.world.screen.notifications.size(), 1u);
    EXPECT_EQ(host.world.screen.notifications[0].text, "YouTube: ~b~Vexlor");
    const auto posts = host.callsOf(NativeId::_DRAW_NOTIFICATION);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0]->num(0), 0);
    EXPECT_EQ(posts[0]->num(1), 1);
    EXPECT_EQ(host.callsOf(NativeId::_SET_NOTIFICATION_TEXT_ENTRY)[0]->str(0), "STRING");
    ASSERT_EQ(host.world.screen.subtitles.size(), 2u) << "no queue in the plug-in";
    // Both subtitles are recorded, but at the current game time the later one has replaced the
    // first.
    EXPECT_EQ(host.world.screen.subtitleOnScreen(host.gameTime())->text, "two");
}

}  // namespace
