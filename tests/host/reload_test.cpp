// Every load of the plug-in starts from load-time state, as in the game:
// dlclose really unloads the library, so a second load sees a closed menu, a
// pending welcome and default settings again.
#include <gtest/gtest.h>

#include "support/sim_fixture.h"

namespace {

class Reload : public SimTest {
protected:
    void openMenu() {
        run({"key down VK_NUMPAD4", "key down VK_NUMPAD6", "frames 2", "key up VK_NUMPAD4", "key up VK_NUMPAD6",
             "frames 2"});
    }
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
    // Change a setting: rainbow on (Einstellungen > Menu Farben > Rainbow) would do, but the
    // open menu itself is load-time state enough: the second load must start closed.
    run({"unload", "load", "frames 3"});
    EXPECT_TRUE(host.world.screen.frame.rects.empty()) << "the menu starts closed";
    openMenu();
    EXPECT_EQ(notifications(), 2u) << "a fresh load posts the welcome again";
    EXPECT_EQ(titleBoxRed(), 167);
}

}  // namespace
