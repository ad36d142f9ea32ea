// "Stunde", "Zeit Geschwindigkeit" and "Unsichtbar" on the game-options
// page, over whole frames.
#include <algorithm>
#include <bit>
#include <cstdint>

#include "feature_menu.h"

namespace {

using WorldClock = FeatureMenuTest;

struct HourCase {
    const char* clock;
    const char* key;  // VK_NUMPAD6 right, VK_NUMPAD4 left
    int hour;
};

TEST_F(WorldClock, HourStepsWrapAndZeroMinutesAndSeconds) {
    openGameOptions();
    moveTo("Stunde");
    const HourCase cases[] = {
        {"23:10:05", "VK_NUMPAD6", 0},
        {"0:30:00", "VK_NUMPAD4", 23},
        {"14:37:00", "VK_NUMPAD6", 15},
        {"14:37:59", "VK_NUMPAD4", 13},
    };
    for (const HourCase& c : cases) {
        SCOPED_TRACE(std::string(c.clock) + " " + c.key);
        run({std::string("set clock ") + c.clock});
        const std::uint32_t frame = press(c.key);
        const auto sent = calls(NativeId::NETWORK_OVERRIDE_CLOCK_TIME, frame);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]->num(0), c.hour);
        EXPECT_EQ(sent[0]->num(1), 0);
        EXPECT_EQ(sent[0]->num(2), 0);
        EXPECT_EQ(host.world.clock.hours, c.hour);
        EXPECT_EQ(host.world.clock.minutes, 0);
        EXPECT_EQ(host.world.clock.seconds, 0);
        run({"frames 1"});
        EXPECT_EQ(valueOf("Stunde"), std::to_string(c.hour)) << "the row shows the new hour from the next frame";
    }

    // Selecting the row reports nothing the chain reacts to.
    const std::uint32_t selected = press("VK_NUMPAD5");
    EXPECT_TRUE(calls(NativeId::NETWORK_OVERRIDE_CLOCK_TIME, selected).empty());
}

// From 1.0, ten steps of the 32-bit 0.1 pass each bound by less than a step;
// the eleventh changes nothing but is sent all the same.
TEST_F(WorldClock, TimeScaleStepsToJustPastEachBoundAndKeepsSending) {
    struct Direction {
        const char* key;
        float first, last;
        const char* shown;  // the row after the steps, where the game's rounding is plain
    };
    const float above2 = std::bit_cast<float>(0x40000001u);  // 2.0000002
    const float belowZero = -7.4505806e-8f;
    for (const Direction& d : {Direction{"VK_NUMPAD6", 1.1f, above2, "2.00"},
                               Direction{"VK_NUMPAD4", 0.9f, belowZero, nullptr}}) {
        SCOPED_TRACE(d.key);
        host.unload();
        ASSERT_TRUE(host.load(VEXLOR_TEST_PLUGIN)) << host.failure();
        openGameOptions();
        moveTo("Zeit Geschwindigkeit");
        EXPECT_EQ(valueOf("Zeit Geschwindigkeit"), "1.00");
        std::vector<float> sent;
        for (int step = 0; step < 11; ++step) {
            const std::uint32_t frame = press(d.key);
            const auto calls = host.callsOf(NativeId::SET_TIME_SCALE, frame);
            ASSERT_EQ(calls.size(), 1u) << "step " << step + 1;
            sent.push_back(static_cast<float>(calls[0]->num(0)));
        }
        EXPECT_EQ(sent.front(), d.first);
        EXPECT_EQ(sent[9], d.last);
        EXPECT_EQ(sent[10], d.last) << "at the bound the unchanged value is sent again";
        EXPECT_EQ(host.world.clock.timeScale, d.last);
        run({"frames 1"});
        if (d.shown != nullptr) {
            EXPECT_EQ(valueOf("Zeit Geschwindigkeit"), d.shown);
        }
    }
}

TEST_F(WorldClock, FirstStepLeftShowsNinetyHundredths) {
    openGameOptions();
    moveTo("Zeit Geschwindigkeit");
    press("VK_NUMPAD4");
    run({"frames 1"});
    EXPECT_EQ(valueOf("Zeit Geschwindigkeit"), "0.90");
}

// The indicator shows the game's own visibility, read before the row, so a
// change shows from the next frame; an outside change is followed too.
TEST_F(WorldClock, InvisibilityFollowsTheGameAndFlipsWhatItShows) {
    openGameOptions();
    EXPECT_EQ(indicatorOf("Unsichtbar"), "OFF");
    run({"player visible off", "frames 1"});
    EXPECT_EQ(indicatorOf("Unsichtbar"), "ON") << "made invisible by something else";

    const std::uint32_t frame = activate("Unsichtbar");
    const auto set = calls(NativeId::SET_ENTITY_VISIBLE, frame);
    ASSERT_EQ(set.size(), 1u);
    // The character is asked for afresh for the test and again for the change.
    const auto all = host.callsInFrame(frame);
    const auto change = std::find(all.begin(), all.end(), set[0]);
    ASSERT_GE(change - all.begin(), 3);
    EXPECT_EQ((*(change - 3))->id, NativeId::PLAYER_PED_ID);
    EXPECT_EQ((*(change - 2))->id, NativeId::IS_ENTITY_VISIBLE);
    EXPECT_EQ((*(change - 1))->id, NativeId::PLAYER_PED_ID);
    EXPECT_EQ(set[0]->num(0), entities().playerPed);
    EXPECT_EQ(set[0]->num(1), 1);
    EXPECT_EQ(set[0]->num(2), 0);
    EXPECT_TRUE(entities().player().visible);
    EXPECT_EQ(indicatorOf("Unsichtbar"), "ON") << "the frame of the change still shows the state read before";
    run({"frames 1"});
    EXPECT_EQ(indicatorOf("Unsichtbar"), "OFF");

    press("VK_NUMPAD5");
    EXPECT_FALSE(entities().player().visible);
    run({"frames 1"});
    EXPECT_EQ(indicatorOf("Unsichtbar"), "ON");
}

}  // namespace
