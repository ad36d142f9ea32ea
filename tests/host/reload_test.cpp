// Every load of the plug-in starts from load-time state, as in the game:
// dlclose really unloads the library, so a second load sees a closed menu, a
// pending welcome and default settings again.
#include <gtest/gtest.h>

#include "support/menu_driver.h"

namespace {

class Reload : public MenuDriver {
protected:
    std::size_t notifications() const { return host.world.screen.notifications.size(); }
    int titleBoxRed() const {
        for (const auto& r : host.world.screen.frame.rects)
            if (r.height > 0.08f) return r.colour.r;
        return -1;
    }
};

TEST_F(Reload, ASecondLoadSeesLoadTimeStateAgain) {
    openMenu();
    ASSERT_EQ(notifications(), 1u) << "the welcome is posted on the first main-page frame";
    // A setting changed before the unload: Einstellungen > Menu Farben >
    // Title Box, one step right on "Rot".
    goToPage({"Einstellungen", "Menu Farben", "Title Box"});
    moveTo("Rot");
    run({"pad down 190", "frames 1", "pad up 190", "frames 2"});
    ASSERT_EQ(titleBoxRed(), 168) << "the title box's red was stepped once";
    // The open menu and the changed colour are both load-time state to undo.
    run({"unload", "load", "frames 3"});
    EXPECT_TRUE(host.world.screen.frame.rects.empty()) << "the menu starts closed";
    openMenu();
    EXPECT_EQ(notifications(), 2u) << "a fresh load posts the welcome again";
    EXPECT_EQ(titleBoxRed(), 167);
}

}  // namespace
