// Driving the settings pages by their row labels in whole frames
// (tests/support/menu_driver.h), and the typed-text entry that the colour
// and font pages open.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/menu_driver.h"

class MenuPagesTest : public MenuDriver {
protected:
    static constexpr float RowHeight = 0.035f;
    // Frames the box takes to slide in after the frame in which the entry began.
    static constexpr int SlideInFrames = 306;

    // A key pressed for one frame, released, and one frame in which the
    // release is seen and acted on (MenuDriver::tap draws one frame more).
    void tap(const std::string& key) { run({"key tap " + key, "frames 1"}); }

    // One report of right (pad control 190) or left (189) on a value row:
    // the pad's "just pressed" lasts one frame. (A keypad tap reports twice:
    // held on the frame of the press, pressed on the frame of the release.)
    // The draw list is then that of the frame after the step.
    void padStep(int control) {
        const std::string n = std::to_string(control);
        run({"pad down " + n, "frames 1", "pad up " + n, "frames 1"});
    }
    static constexpr int PadRight = 190;
    static constexpr int PadLeft = 189;

    // The next frame, whose draw list shows what the last one changed.
    void settle() { run({"frames 1"}); }

    const sim::DrawnText* text(const std::string& exact) const {
        for (const sim::DrawnText& t : drawn().texts)
            if (t.text == exact) return &t;
        return nullptr;
    }

    // The number drawn beside the row `label`.
    std::string valueBeside(const std::string& label) const {
        if (row(label) == nullptr) return "(no row " + label + ")";
        const sim::DrawnText* value = besideRow(label);
        if (value == nullptr || value->entry != "NUMBER") return "(no value beside " + label + ")";
        return value->text;
    }

    // Moves onto `label` and selects it; the next frame shows the result.
    void choose(const std::string& label) {
        moveTo(label);
        tap("VK_NUMPAD5");
        settle();
    }

    // The main page, then each label in turn.
    void openPath(const std::vector<std::string>& labels) {
        openMenu();
        settle();
        for (const std::string& label : labels) choose(label);
    }

    // Selects the row `label`, which opens the entry, and runs the slide-in:
    // the next frame is the entry loop's first pass.
    void beginEntry(const std::string& label) {
        moveTo(label);
        run({"key tap VK_NUMPAD5", "frames 1"});
        entryBegan = host.frame();
        run({"frames " + std::to_string(SlideInFrames)});
    }

    // Enter is read as held: the entry returns in the frame of the press.
    // Escape is read as released: it returns in the frame after. Either way
    // the menu is drawn again in the frame after that, and that frame's draw
    // list is current when these return.
    void finishEntry() { run({"key tap VK_RETURN", "frames 1"}); }
    void cancelEntry() { run({"key tap VK_ESCAPE", "frames 2"}); }

    // What the entry shows as typed in this frame, or "(none)".
    std::string typedShown() const {
        for (const sim::DrawnText& t : drawn().texts)
            if (std::fabs(t.x - 0.46f) < 1e-5f && std::fabs(t.y - 0.9f) < 1e-5f) return t.text;
        return "(none)";
    }

    // The rectangle drawn at centre y `y` with height `height` in this frame.
    const sim::DrawnRect* rectAt(float y, float height) const {
        for (const sim::DrawnRect& r : drawn().rects)
            if (std::fabs(r.y - y) < 1e-4f && std::fabs(r.height - height) < 1e-4f) return &r;
        return nullptr;
    }
    const sim::DrawnRect* titleBox() const { return rectAt(0.1175f, 0.083f); }

    std::uint32_t entryBegan = 0;  // the frame in which the last entry began
};
