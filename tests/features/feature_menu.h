// Whole-frame driving of the game-options page ("YouTube: Vexlor") by its
// row labels, for the feature tests. Rows are found on the draw list of the
// last frame: the selection box is the rectangle drawn right after the row
// counter, and the selected row's text lies 0.0165 above its centre.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "support/sim_fixture.h"

class FeatureMenuTest : public SimTest {
protected:
    static constexpr float SelectionToTextY = 0.0165f;

    const sim::DrawList& drawn() const { return host.world.screen.frame; }
    sim::Entities& entities() { return host.world.entities; }

    // A press and its release delivered before the same frame: the release
    // is the key's last message, so the menu sees exactly one press, in that
    // frame. Returns that frame.
    std::uint32_t press(const std::string& key) {
        run({"key down " + key, "key up " + key, "frames 1"});
        return host.frame();
    }

    // Keypad 4 and 6 held for two frames open the main page, whose first row
    // "Spiel Optionen" is selected; keypad 5 enters the game-options page.
    void openGameOptions() {
        run({"key down VK_NUMPAD4", "key down VK_NUMPAD6", "frames 2", "key up VK_NUMPAD4", "key up VK_NUMPAD6",
             "frames 2"});
        ASSERT_EQ(selectedRow().rfind("Spiel Optionen", 0), 0u);
        press("VK_NUMPAD5");
        run({"frames 2"});
        ASSERT_TRUE(hasText("YouTube: Vexlor")) << "the game-options page is not shown";
    }

    bool hasText(const std::string& exact) const {
        for (const sim::DrawnText& t : drawn().texts)
            if (t.text == exact) return true;
        return false;
    }

    // The label of the row under the selection box in the last frame ("" if none).
    std::string selectedRow() const {
        const sim::DrawnRect* box = selectionBox();
        if (box == nullptr) return "";
        for (const sim::DrawnText& t : drawn().texts)
            if (t.entry == "STRING" && std::fabs(t.y - (box->y - SelectionToTextY)) < 1e-4f) return t.text;
        return "";
    }

    // Moves the cursor down with keypad 2 until the row `label` is selected.
    // A break row passes the cursor on in the frame after it was reached, so
    // each step waits until the box rests on a row that is not a break.
    void moveTo(const std::string& label) {
        for (int n = 0; n < 40 && selectedRow().rfind(label, 0) != 0; ++n) {
            press("VK_NUMPAD2");
            run({"frames 1"});
            for (int wait = 0; wait < 3 && selectedRow().rfind("---", 0) == 0; ++wait) run({"frames 1"});
        }
        ASSERT_EQ(selectedRow().rfind(label, 0), 0u) << "the cursor did not reach " << label;
    }

    // Selects the row `label`; returns the frame in which the row reacted.
    std::uint32_t activate(const std::string& label) {
        moveTo(label);
        return press("VK_NUMPAD5");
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
