// Whole-frame driving of the game-options page ("YouTube: Vexlor") by its
// row labels, for the feature tests (tests/support/menu_driver.h drives the
// menu), and what its rows show.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/menu_driver.h"

class FeatureMenuTest : public MenuDriver {
protected:
    sim::Entities& entities() { return host.world.entities; }

    void openGameOptions() {
        openMenu();
        goToPage({"Spiel Optionen"});
        ASSERT_TRUE(hasText("YouTube: Vexlor")) << "the game-options page is not shown";
    }

    // The "ON"/"OFF" indicator drawn on the row `label` in the last frame.
    std::string indicatorOf(const std::string& label) const {
        const sim::DrawnText* t = besideRow(label);
        return t != nullptr && (t->text == "ON" || t->text == "OFF") ? t->text : "(none)";
    }

    // The number drawn beside the row `label` in the last frame.
    std::string valueOf(const std::string& label) const {
        const sim::DrawnText* t = besideRow(label);
        return t != nullptr && t->entry == "NUMBER" ? t->text : "(none)";
    }

    // How often the feed showed exactly `text` so far.
    int notifications(const std::string& text) const {
        int n = 0;
        for (const sim::Notification& posted : host.world.screen.notifications)
            if (posted.text == text) ++n;
        return n;
    }

    std::vector<const sim::CallRecord*> calls(NativeId id, std::uint32_t frame = 0) const {
        return host.callsOf(id, frame);
    }
};
