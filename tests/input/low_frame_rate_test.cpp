// Keypad taps at frame rates below 10 a second, with each key message
// arriving at a seeded random moment within the frame before its own (as
// the host's window thread delivers them while the game runs a frame): a
// release then often lies more than 100 ms before the frame that reads it.
// The real plug-in in the simulated game.
#include <string>
#include <tuple>
#include <vector>

#include "support/menu_driver.h"

namespace {

int navigationSounds(const sim::Host& host) {
    int n = 0;
    for (const auto& s : host.world.audio.frontendThisFrame) n += s.name == "NAV_UP_DOWN";
    return n;
}

// frame length in ms, seed of the arrival moments
class LowFrameRate : public MenuDriver, public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    void SetUp() override {
        MenuDriver::SetUp();
        const auto [frameMs, seed] = GetParam();
        run({"set frame-ms " + std::to_string(frameMs), "set key-arrival spread", "set seed " + std::to_string(seed)});
    }
};

// Each tap is a press, one frame, the release, and one more frame, which
// reads it: 60 taps of keypad 2 on the main page move the cursor 60 times,
// once in the frame after each release, round its rows from row 1.
TEST_P(LowFrameRate, NoTapIsLost) {
    openMenu();
    const int rows = counter().second;
    ASSERT_EQ(cursor(), 1);
    ASSERT_GT(rows, 1);
    int moved = 0;
    for (int tap = 1; tap <= 60; ++tap) {
        run({"key tap VK_NUMPAD2", "frames 1"});
        const int sounds = navigationSounds(host);
        EXPECT_EQ(sounds, 1) << "tap " << tap;
        moved += sounds;
    }
    EXPECT_EQ(moved, 60);
    run({"frames 1"});
    EXPECT_EQ(counter(), std::make_pair(1 + 60 % rows, rows));
}

// The release of keypad 2 arrives in the frame before the one that opens
// the menu, which reads no key but the combination; the frame after that
// is the second after the release, so the release is no longer just up.
TEST_P(LowFrameRate, AReleaseTheFirstFrameAfterItDidNotReadIsNotReadLater) {
    run({"frames 2", "key down VK_NUMPAD2", "frames 1", "key up VK_NUMPAD2", "key down VK_NUMPAD4",
         "key down VK_NUMPAD6", "frames 1"});
    ASSERT_EQ(host.world.audio.frontendThisFrame.size(), 1u) << "the menu opened";
    run({"key up VK_NUMPAD4", "key up VK_NUMPAD6", "frames 3"});
    EXPECT_EQ(cursor(), 1);
}

INSTANTIATE_TEST_SUITE_P(EightFiveAndFourFramesASecond, LowFrameRate,
                         ::testing::Combine(::testing::Values(125, 200, 250), ::testing::Values(1, 2, 3)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                             return "frame" + std::to_string(std::get<0>(info.param)) + "ms_seed" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace
