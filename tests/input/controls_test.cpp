// The menu's control predicates and the suppression of game controls, run on
// the simulated script fiber so that their natives reach the simulated pad.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/host.h"
#include "input/controls.h"
#include "input/keyboard.h"
#include "support/key_table.h"
#include "support/script_probe.h"

namespace {

// Asks control predicates for an answer in one simulated frame, then judges that answer by the
// sounds and native calls the frame left behind. Input enters from two sides: pad controls set on
// the host's world, and key messages written to KeyStateTable. The table is global and outlives a
// test, so it is cleared before each one. A query for a release consumes it when it answers true,
// so the order of asks within a test matters, and sounds() and padQueries() describe the latest
// frame and must be read before the next ask.
class Controls : public ::testing::Test {
protected:
    sim::Host host;

    void SetUp() override {
        clearKeyStateTable();
        host.tickCount = 500'000;
    }
    void TearDown() override {
        // Runs before the failure check even though askInNextFrame has already stopped its probe,
        // so stopping twice has to stay possible.
        probe::stop(host);
        EXPECT_FALSE(host.failed()) << host.failure();
    }

    // Runs `ask` on the script in the next frame and returns its answer.
    bool askInNextFrame(const std::function<bool()>& ask) {
        bool answer = false;
        // The lambda writes to a local by reference, so the probe is stopped before this function
        // returns. If the script never reaches `ask`, the answer stays false.
        probe::start(host, [&] { answer = ask(); });
        // Cleared after the probe starts and before the frame runs, so padQueries() and the
        // suppression test see the calls of this frame alone.
        host.calls.clear();
        host.runFrame();
        probe::stop(host);
        return answer;
    }

    std::vector<std::string> sounds() const {
        std::vector<std::string> names;
        for (const auto& s : host.world.audio.frontendThisFrame) names.push_back(s.name);
        return names;
    }
    std::vector<std::pair<std::string, int>> padQueries() const {
        std::vector<std::pair<std::string, int>> q;
        for (const auto& c : host.calls)
            if (c.id == NativeId::IS_DISABLED_CONTROL_PRESSED || c.id == NativeId::IS_DISABLED_CONTROL_JUST_PRESSED) {
                EXPECT_EQ(c.num(0), 2) << "the menu reads input group 2";
                q.emplace_back(std::string(c.name()), static_cast<int>(c.num(1)));
            }
        return q;
    }
    void press(std::uint32_t key) { onKeyboardMessage(key, 1, 0, 0, 0, 0, 0); }
    // The last two arguments are wasDownBefore and isUpNow: 1, 1 is a key going up, while 0, 0
    // above is a first press.
    void release(std::uint32_t key) { onKeyboardMessage(key, 1, 0, 0, 0, 1, 1); }
};

struct PressCase {
    const char* name;
    bool (*predicate)();
    int padControl;
    std::uint32_t key;
    const char* sound;  // null: none
};

const std::vector<PressCase> PressCases = {
    {"selectPressed", selectPressed, 223, VK_NUMPAD5, "SELECT"},
    {"upPressed", upPressed, 232, VK_NUMPAD8, nullptr},
    {"downPressed", downPressed, 233, VK_NUMPAD2, nullptr},
    {"backPressed", backPressed, 225, VK_NUMPAD0, nullptr},
    {"rightPressed", rightPressed, 190, VK_NUMPAD6, "NAV_LEFT_RIGHT"},
    {"leftPressed", leftPressed, 189, VK_NUMPAD4, "NAV_LEFT_RIGHT"},
};

TEST_F(Controls, PadAnswersOnTheFrameTheControlGoesDownAndLeavesTheKeyAlone) {
    for (const PressCase& c : PressCases) {
        SCOPED_TRACE(c.name);
        release(c.key);  // a key release waiting in the table
        host.world.input.padDown(c.padControl);
        EXPECT_TRUE(askInNextFrame(c.predicate));
        EXPECT_EQ(sounds(), c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{});
        // A key query that answered true would have cleared the entry, so the flag still being set
        // shows that the pad half ended the evaluation first.
        EXPECT_EQ(KeyStateTable[c.key].load().isUpNow, 1u) << "the pad answered; the key was not queried";
        EXPECT_EQ(padQueries(), (std::vector<std::pair<std::string, int>>{
                                    {"IS_DISABLED_CONTROL_JUST_PRESSED", c.padControl}}));
        // Still held a frame later: no longer just pressed, so the key half answers (and consumes).
        EXPECT_TRUE(askInNextFrame(c.predicate));
        // The same waiting release now supplies the true answer. With it used up and the pad
        // control merely held, the third ask finds nothing in either half.
        EXPECT_EQ(KeyStateTable[c.key].load().isUpNow, 0u);
        EXPECT_FALSE(askInNextFrame(c.predicate));
        EXPECT_TRUE(sounds().empty()) << "no sound for a false answer";
        host.world.input.padUp(c.padControl);
    }
}

TEST_F(Controls, KeyAnswersOnceAfterItsRelease) {
    for (const PressCase& c : PressCases) {
        SCOPED_TRACE(c.name);
        press(c.key);
        EXPECT_FALSE(askInNextFrame(c.predicate)) << "a held key is not a press";
        release(c.key);
        EXPECT_TRUE(askInNextFrame(c.predicate));
        EXPECT_EQ(sounds().size(), c.sound ? 1u : 0u);
        EXPECT_FALSE(askInNextFrame(c.predicate)) << "the release was consumed";
    }
}

TEST_F(Controls, HeldRightAnswersAndSoundsOnEveryCallUntilPressedConsumesTheRelease) {
    press(VK_NUMPAD6);
    for (int frame = 0; frame < 3; ++frame) {
        // The second call runs only if the first is true, so two sounds in one frame show that
        // both calls answered and that each played its own.
        EXPECT_TRUE(askInNextFrame([] { return rightHeld() && rightHeld(); }));
        EXPECT_EQ(sounds(), (std::vector<std::string>{"NAV_LEFT_RIGHT", "NAV_LEFT_RIGHT"}));
    }
    release(VK_NUMPAD6);
    EXPECT_FALSE(askInNextFrame(rightHeld));
    press(VK_NUMPAD4);
    // Sends a fresh release for rightPressed to consume while keypad 4 stays down. The combination
    // asked for below then fails on keypad 6 alone, and leftHeld still has a key to find.
    release(VK_NUMPAD6);
    EXPECT_TRUE(askInNextFrame(rightPressed));
    EXPECT_FALSE(askInNextFrame(rightHeld));
    EXPECT_FALSE(askInNextFrame(openComboHeld)) << "the cleared entry is not down";
    // The same holds for the left side.
    EXPECT_TRUE(askInNextFrame(leftHeld));
    release(VK_NUMPAD4);
    EXPECT_TRUE(askInNextFrame(leftPressed));
    EXPECT_FALSE(askInNextFrame(leftHeld));
}

TEST_F(Controls, PadHeldControlsCountForHeldPredicates) {
    host.world.input.padDown(189);
    // Without this frame leftHeld would be asked while the control is also just pressed, and a
    // predicate reading the wrong native could pass.
    host.runFrame();  // past the frame on which it went down
    EXPECT_TRUE(askInNextFrame(leftHeld));
    EXPECT_FALSE(askInNextFrame(leftPressed));
    EXPECT_FALSE(askInNextFrame(rightHeld));
}

TEST_F(Controls, OpenComboNeedsBothPadControlsOrBothKeys) {
    struct Case {
        const char* name;
        std::vector<int> pad;
        std::vector<std::uint32_t> keys;
        bool open;
        // Expected pad reads in order. 205 is asked for only when 206 is held, so {205} yields one
        // query and {206} yields two; keys are read from the table and leave no entry here.
        std::vector<std::pair<std::string, int>> queries;
    };
    const std::string Pressed = "IS_DISABLED_CONTROL_PRESSED";
    const std::vector<Case> cases = {
        {"both pad controls", {206, 205}, {}, true, {{Pressed, 206}, {Pressed, 205}}},
        {"206 alone", {206}, {}, false, {{Pressed, 206}, {Pressed, 205}}},
        {"205 alone asks only for 206", {205}, {}, false, {{Pressed, 206}}},
        {"both keys", {}, {VK_NUMPAD4, VK_NUMPAD6}, true, {{Pressed, 206}}},
        {"one key", {}, {VK_NUMPAD6}, false, {{Pressed, 206}}},
        {"206 with keypad 4", {206}, {VK_NUMPAD4}, false, {{Pressed, 206}, {Pressed, 205}}},
        {"205 with keypad 6", {205}, {VK_NUMPAD6}, false, {{Pressed, 206}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one host and table, so a key or control left down by one case could
        // complete the combination in the next.
        clearKeyStateTable();
        host.world.input.padHeld.clear();
        for (int p : c.pad) host.world.input.padDown(p);
        for (std::uint32_t k : c.keys) press(k);
        EXPECT_EQ(askInNextFrame(openComboHeld), c.open);
        EXPECT_EQ(padQueries(), c.queries);
        EXPECT_TRUE(sounds().empty());
    }
}

TEST_F(Controls, SuppressionMakesItsSeventyCallsInOrder) {
    askInNextFrame([] {
        suppressGameControls();
        return true;
    });
    std::vector<std::string> got;
    for (const auto& c : host.calls) {
        std::string line(c.name());
        for (std::size_t n = 0; n < c.args.size(); ++n) line += " " + std::to_string(static_cast<int>(c.num(n)));
        got.push_back(line);
    }
    std::vector<std::string> want = {"HIDE_HELP_TEXT_THIS_FRAME", "SET_CINEMATIC_BUTTON_ACTIVE 1"};
    // Appends one expected line per value, in the format built above: group 0, value 48 and the
    // flag give "DISABLE_CONTROL_ACTION 0 48 1". A group of -1 is left out, giving
    // "HIDE_HUD_COMPONENT_THIS_FRAME 10".
    auto add = [&](const char* native, int group, std::vector<int> values, bool flag) {
        for (int v : values) {
            std::string line = native;
            if (group >= 0) line += " " + std::to_string(group);
            line += " " + std::to_string(v);
            if (flag) line += " 1";
            want.push_back(line);
        }
    };
    add("DISABLE_CONTROL_ACTION", 0, {0, 99, 80}, true);
    add("SET_INPUT_EXCLUSIVE", 2, {203, 201, 202}, false);
    add("DISABLE_CONTROL_ACTION", 0, {48}, true);
    add("SET_INPUT_EXCLUSIVE", 2, {187, 188}, false);
    // 201 stands twice on purpose of the comparison, as 55 does in the long list below: repeats
    // count towards the total, and removing one shifts every later line.
    add("DISABLE_CONTROL_ACTION", 2, {201, 202, 189, 190, 187, 188, 191, 201}, true);
    add("HIDE_HUD_COMPONENT_THIS_FRAME", -1, {10, 6, 7, 9, 8}, false);
    add("SET_INPUT_EXCLUSIVE", 2, {189, 190}, false);
    add("DISABLE_CONTROL_ACTION", 0,
        {37, 157, 158, 159, 160, 161, 162, 163, 164, 165, 14, 15, 54,  55,  140, 141,
         143, 49, 74,  85,  51,  45,  55,  80,  22,  99,  115, 167, 166, 168, 169, 19},
        true);
    add("DISABLE_CONTROL_ACTION", 0, {107, 108, 109, 110, 111, 112, 123, 124, 125, 126, 127, 128}, true);
    // Checks the expected list itself before comparing: 2 + 3 + 3 + 1 + 2 + 8 + 5 + 2 + 32 + 12 =
    // 70. A change to the suppression has to update these lists, this number and
    // GameControlSuppressionCalls together.
    ASSERT_EQ(want.size(), 70u);
    EXPECT_EQ(GameControlSuppressionCalls, 70);
    EXPECT_EQ(got, want);
}

}  // namespace
