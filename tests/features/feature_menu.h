// Whole-frame driving of the game-options page ("YouTube: Vexlor") by its
// row labels, for the feature tests (tests/support/menu_driver.h drives the
// menu), and what its rows show.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "support/menu_driver.h"

class FeatureMenuTest : public MenuDriver {
protected:
    sim::Entities& entities() { return host.world.entities; }

    // The main page opens with its first row "Spiel Optionen" selected,
    // which leads to the game-options page.
    void openGameOptions() {
        openMenu();
        ASSERT_EQ(selectedRow().rfind("Spiel Optionen", 0), 0u);
        goToPage({"Spiel Optionen"});
        ASSERT_TRUE(hasText("YouTube: Vexlor")) << "the game-options page is not shown";
    }

    // The "ON"/"OFF" indicator drawn on the row `label` in the last frame.
    std::string indicatorOf(const std::string& label) const {
        float y = -1;
        for (const sim::DrawnText& t : drawn().texts)
            if (t.entry == "STRING" && t.text.rfind(label, 0) == 0) y = t.y;
        for (const sim::DrawnText& t : drawn().texts)
            if (std::fabs(t.y - y) < 1e-4f && (t.text == "ON" || t.text == "OFF")) return t.text;
        return "(none)";
    }

    // The number drawn beside the row `label` in the last frame.
    std::string valueOf(const std::string& label) const {
        float y = -1;
        for (const sim::DrawnText& t : drawn().texts)
            if (t.entry == "STRING" && t.text.rfind(label, 0) == 0) y = t.y;
        for (const sim::DrawnText& t : drawn().texts)
            if (t.entry == "NUMBER" && std::fabs(t.y - y) < 1e-4f) return t.text;
        return "(none)";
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
