// The keypad is the menu's and, in an aircraft or a submarine, the game's
// flight controls too: while the menu is open its suppression keeps every
// numpad key from steering. The real plug-in in the default world.
#include <string>

#include "support/menu_driver.h"

namespace {

class FlightKeys : public MenuDriver {};

TEST_F(FlightKeys, NavigatingTheOpenMenuInAnAircraftOrASubmarineSteersNothing) {
    for (const char* model : {"lazer", "buzzard", "submersible"}) {
        SCOPED_TRACE(model);
        run({std::string("player enter-vehicle ") + model});
        openMenu();
        ASSERT_TRUE(menuDrawn());
        const int steered = host.world.keys.steeredFrames;
        const int disabledBefore = host.world.keys.keysDisabled;
        for (const char* key : {"VK_NUMPAD2", "VK_NUMPAD8", "VK_NUMPAD8", "VK_NUMPAD2"}) tap(key);
        moveTo("Spiel Optionen");
        tap("VK_NUMPAD5");
        moveTo("Stunde");
        run({"key down VK_NUMPAD6", "frames 20", "key up VK_NUMPAD6", "key down VK_NUMPAD4", "frames 20",
             "key up VK_NUMPAD4", "frames 2"});
        EXPECT_EQ(host.world.keys.steeredFrames, steered) << "a numpad key steered while the menu was open";
        EXPECT_GT(host.world.keys.keysDisabled, disabledBefore + 40) << "the keys were there, kept from the game";
        tap("VK_NUMPAD0");
        tap("VK_NUMPAD0");
        ASSERT_FALSE(menuDrawn());
        run({"player leave-vehicle"});
    }
}

}  // namespace
