// The keyboard state table, driven through its handler with the simulated
// tick count. Each case is a message, some time, and the queries' answers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/host.h"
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

TEST_F(KeyboardTable, ReleaseNobodyAskedForWithinOneHundredMillisecondsIsLost) {
    release(Key);
    after(100);
    EXPECT_FALSE(isKeyJustUp(Key));
    after(1);
    EXPECT_FALSE(isKeyJustUp(Key));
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
