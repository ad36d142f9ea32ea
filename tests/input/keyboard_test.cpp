// The keyboard state table, driven through its handler with the simulated
// tick count and the script's frames (beginScriptFrame, as hostWait does
// when the script resumes). Each case is a message, some time, and the
// queries' answers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/host.h"
#include "host/host.h"
#include "input/keyboard.h"
#include "support/key_table.h"

namespace {

constexpr std::uint32_t Key = VK_NUMPAD6;

void press(std::uint32_t key) { onKeyboardMessage(key, 1, 0, 0, 0, 0, 0); }
void release(std::uint32_t key) { onKeyboardMessage(key, 1, 0, 0, 0, 1, 1); }

class KeyboardTable : public ::testing::Test {
protected:
    sim::Host host;
    void SetUp() override {
        clearKeyStateTable();
        host.tickCount = 1'000'000;
    }
    void after(std::uint32_t ms) { host.tickCount += ms; }
    // The script resumes `count` times: the first frame after a message is
    // the first of them.
    static void framesBegin(int count) {
        for (int n = 0; n < count; ++n) beginScriptFrame();
    }
};

TEST_F(KeyboardTable, PressIsDownUntilReleaseAndForAtMostFiveSeconds) {
    struct Case {
        std::uint32_t msAfterPress;
        bool down;
    };
    const std::vector<Case> cases = {{0, true}, {4999, true}, {5000, false}, {60000, false}};
    for (const Case& c : cases) {
        const std::uint32_t start = host.tickCount;
        press(Key);
        after(c.msAfterPress);
        EXPECT_EQ(isKeyDown(Key), c.down) << c.msAfterPress << " ms after the press";
        EXPECT_FALSE(isKeyJustUp(Key)) << "a press is never a release";
        host.tickCount = start + 100000;
    }
}

TEST_F(KeyboardTable, EachFurtherPressMessageRenewsTheHold) {
    press(Key);
    for (int n = 0; n < 5; ++n) {
        after(4000);
        press(Key);  // auto-repeat of a held key
    }
    after(4999);
    EXPECT_TRUE(isKeyDown(Key));
}

TEST_F(KeyboardTable, ReleaseIsSeenOnceWithinOneHundredMilliseconds) {
    press(Key);
    after(30);
    release(Key);
    EXPECT_FALSE(isKeyDown(Key));
    after(99);
    EXPECT_TRUE(isKeyJustUp(Key));
    EXPECT_FALSE(isKeyJustUp(Key)) << "the first true answer consumed the release";
    EXPECT_FALSE(isKeyDown(Key)) << "the cleared entry reads as not down until the next message";
    EXPECT_EQ(KeyStateTable[Key].load().time, 0u);
    EXPECT_EQ(KeyStateTable[Key].load().wasDownBefore, 0u);
}

// Past the first frame after it, a release is just up only within 100 ms.
TEST_F(KeyboardTable, ReleaseNobodyAskedForWithinOneHundredMillisecondsIsLost) {
    release(Key);
    framesBegin(2);
    after(100);
    EXPECT_FALSE(isKeyJustUp(Key));
    after(1);
    EXPECT_FALSE(isKeyJustUp(Key));
}

// A release is just up within 100 ms, and besides on the frame it arrived
// in and the first frame after it, however long ago it came; from the
// second frame after it on, only the 100 ms count. So at 10 frames a
// second and more (frames of 100 ms or less) the frames add nothing.
//
//   frame length   release, ms before the next frame   read in frame after it   just up
//   250            250 (early in the frame)            1st                      yes
//   250            250                                 2nd                      no
//   60000 (hitch)  60000                               1st                      yes
//   60000          1                                   2nd                      no
//   16             16                                  2nd, 3rd, ... 6th        yes (32 to 96 ms)
//   16             16                                  7th                      no (112 ms)
//   250            -                                   the frame it came in     yes, 250 ms later too
TEST_F(KeyboardTable, AReleaseIsJustUpOnTheFirstFrameAfterItHoweverLongThatFrameTook) {
    struct Case {
        const char* what;
        std::uint32_t frameMs, msBeforeNextFrame;
        int framesAfter;  // frames begun between the release and the query; 0: the frame it came in
        bool justUp;
    };
    const std::vector<Case> cases = {
        {"4 frames a second, read in the next frame", 250, 250, 1, true},
        {"4 frames a second, first read a frame later", 250, 250, 2, false},
        {"a frame of a minute", 60000, 60000, 1, true},
        {"a frame of a minute, first read a frame later", 60000, 1, 2, false},
        {"60 frames a second, second frame after", 16, 16, 2, true},
        {"60 frames a second, sixth frame after", 16, 16, 6, true},
        {"60 frames a second, seventh frame after", 16, 16, 7, false},
        {"the frame it came in", 250, 250, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearKeyStateTable();
        framesBegin(1);
        release(Key);
        std::uint32_t waited = 0;
        const auto wait = [&](std::uint32_t ms) {
            after(ms);
            waited += ms;
        };
        if (c.framesAfter == 0) wait(c.frameMs);
        for (int n = 0; n < c.framesAfter; ++n) {
            wait(n == 0 ? c.msBeforeNextFrame : c.frameMs);
            framesBegin(1);
        }
        EXPECT_EQ(isKeyJustUp(Key), c.justUp) << waited << " ms after the release";
        EXPECT_FALSE(isKeyJustUp(Key)) << "seen at most once";
    }
}

// The windows are elapsed times in 32-bit unsigned arithmetic, so a message
// shortly before GetTickCount wraps reads exactly as it does anywhere else.
TEST_F(KeyboardTable, WindowsHoldAcrossTheWrapOfTheTickCount) {
    struct Case {
        std::uint32_t messageAt;
        std::uint32_t msLater;
        bool isRelease;
        bool answer;  // isKeyDown for a press, isKeyJustUp for a release
    };
    const std::vector<Case> cases = {
        {0xFFFFFFFFu - 3000, 0, false, true},    {0xFFFFFFFFu - 3000, 4999, false, true},
        {0xFFFFFFFFu - 3000, 5000, false, false}, {0xFFFFFFFFu, 4999, false, true},
        {0xFFFFFFFFu - 50, 0, true, true},       {0xFFFFFFFFu - 50, 99, true, true},
        {0xFFFFFFFFu - 50, 100, true, false},    {0xFFFFFFFFu - 5001, 4999, false, true},
    };
    for (const Case& c : cases) {
        clearKeyStateTable();
        host.tickCount = c.messageAt;
        c.isRelease ? release(Key) : press(Key);
        framesBegin(2);  // past the first frame after it: only the time counts
        host.tickCount = c.messageAt + c.msLater;
        const bool answer = c.isRelease ? isKeyJustUp(Key) : isKeyDown(Key);
        EXPECT_EQ(answer, c.answer) << (c.isRelease ? "release" : "press") << " at " << c.messageAt << ", "
                                    << c.msLater << " ms later";
    }
}

TEST_F(KeyboardTable, CodesOfTwoHundredFiftyFiveAndAboveChangeNothing) {
    press(Key);
    const std::uint32_t before = KeyStateTable[Key].load().time;
    for (std::uint32_t code : {255u, 256u, 0x1FFu, 0xFFFFFFFFu}) onKeyboardMessage(code, 1, 0, 0, 1, 1, 1);
    for (std::uint32_t k = 0; k < KeyCount; ++k) {
        if (k == Key) continue;
        EXPECT_EQ(KeyStateTable[k].load().time, 0u) << "key " << k;
    }
    EXPECT_EQ(KeyStateTable[Key].load().time, before);
    EXPECT_TRUE(isKeyDown(Key));
}

TEST_F(KeyboardTable, AZeroedEntryIsNotDownWhateverTheTickCount) {
    // Ticks below 5000 happen again for 5 s after every wrap of GetTickCount.
    for (std::uint32_t tick : {0u, 1u, 4999u, 5000u, 1'000'000u}) {
        host.tickCount = tick;
        EXPECT_FALSE(isKeyDown(Key)) << "never pressed, tick " << tick;
        EXPECT_FALSE(isKeyJustUp(Key)) << "never released, tick " << tick;
    }
    host.tickCount = 200;
    release(Key);
    ASSERT_TRUE(isKeyJustUp(Key));
    EXPECT_FALSE(isKeyDown(Key)) << "cleared by the release it reported";
    press(Key);
    EXPECT_TRUE(isKeyDown(Key)) << "a press at a small tick count is still a press";
}

TEST_F(KeyboardTable, HandlerRecordsTheFlagsItWasGiven) {
    onKeyboardMessage(Key, 7, 0x4D, 1, 1, 1, 0);
    EXPECT_EQ(KeyStateTable[Key].load().time, host.tickCount);
    EXPECT_EQ(KeyStateTable[Key].load().withAlt, 1u);
    EXPECT_EQ(KeyStateTable[Key].load().wasDownBefore, 1u);
    EXPECT_EQ(KeyStateTable[Key].load().isUpNow, 0u);
}

}  // namespace
