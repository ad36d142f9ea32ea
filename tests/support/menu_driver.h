// Driving the menu in whole frames as a player does: open it, press a key,
// select a row by its label, go to a page through the labels that lead
// there. Rows are found on the draw list of the last frame: the selection
// box is the rectangle drawn right after the row counter, and the selected
// row's text lies 0.0165 above its centre.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "support/sim_fixture.h"

class MenuDriver : public SimTest {
protected:
    static constexpr float SelectionToTextY = 0.0165f;

    const sim::DrawList& drawn() const { return host.world.screen.frame; }

    // Keypad 4 and 6 held for two frames open the main page; both released,
    // and two frames later the page shows its rows and its row count.
    void openMenu() {
        run({"key down VK_NUMPAD4", "key down VK_NUMPAD6", "frames 2", "key up VK_NUMPAD4", "key up VK_NUMPAD6",
             "frames 2"});
    }

    // A press and its release delivered before the same frame: the release
    // is the key's last message, so the menu sees exactly one press, in that
    // frame. Returns that frame.
    std::uint32_t press(const std::string& key) {
        run({"key down " + key, "key up " + key, "frames 1"});
        return host.frame();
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

    // From the page shown, each link row in turn selected; the page each
    // leads to is drawn twice before the next label is looked for.
    void goToPage(std::initializer_list<const char*> labels) {
        for (const char* label : labels) {
            activate(label);
            run({"frames 2"});
        }
    }
};
