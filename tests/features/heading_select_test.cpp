// A select on a heading selects nothing, and is spent there: the row the
// cursor is passed on to, or lands on with the next step, does not take it.
#include <string>

#include "feature_menu.h"

namespace {

class HeadingSelect : public FeatureMenuTest {};

// The page opens with the cursor on "---Map Mods---"; keypad 5, then 2 at
// once: the cursor is on "Load Map Mod", which builds no ramp.
TEST_F(HeadingSelect, AKeypadSelectOnAHeadingIsNotTakenByTheRowTheNextStepReaches) {
    openGameOptions();
    ASSERT_TRUE(isSelected("---Map Mods---"));
    run({"key tap VK_NUMPAD5", "key tap VK_NUMPAD2", "frames 70"});
    EXPECT_TRUE(isSelected("Load Map Mod"));
    EXPECT_TRUE(calls(NativeId::CREATE_OBJECT).empty()) << "the ramp was built";
    EXPECT_TRUE(calls(NativeId::REQUEST_MODEL).empty());

    // The same select on the row itself still builds it.
    run({"key tap VK_NUMPAD5", "frames 70"});
    EXPECT_FALSE(calls(NativeId::CREATE_OBJECT).empty());
}

// Going down from "Zeit Geschwindigkeit" the cursor stands on
// "---Andere Mods---" for a frame; pad A in that frame: the heading passes
// the cursor on to "Unsichtbar" in the same frame, which does not take the
// select.
TEST_F(HeadingSelect, APadSelectOnAHeadingIsNotTakenByTheRowItPassesTheCursorTo) {
    openGameOptions();
    moveTo("Zeit Geschwindigkeit");
    run({"pad down 233", "frames 1", "pad up 233", "pad down 223", "frames 1", "pad up 223", "frames 2"});
    EXPECT_TRUE(isSelected("Unsichtbar"));
    EXPECT_EQ(indicatorOf("Unsichtbar"), "OFF");
    EXPECT_TRUE(host.world.entities.player().visible);

    run({"pad down 223", "frames 1", "pad up 223", "frames 2"});
    EXPECT_EQ(indicatorOf("Unsichtbar"), "ON") << "a select on the row itself";
}

}  // namespace
