// Whole-frame tests of the menu: the real plug-in in the simulated game,
// driven by keypad and pad lines, read back from the frame's draw list
// (rows by their labels, the cursor and row count from the footer counter).
#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "support/menu_driver.h"
#include "scenario/screen_text.h"

class MenuTest : public MenuDriver {
protected:
    // A keypad key tapped: down, one frame, up. The frame after the release
    // sees it just up and moves; one more frame draws the result, so the
    // counter then shows the cursor the move left.
    void tap(const std::string& key) { run({"key tap " + key, "frames 2"}); }
    void taps(const std::string& key, int count) {
        for (int n = 0; n < count; ++n) tap(key);
    }
    void frames(int n) { run({"frames " + std::to_string(n)}); }

    // Activates the row the cursor is on and lets the page change take effect.
    void select() { tap("VK_NUMPAD5"); }

    // From the main page, row `row` activated: the page it links to is shown
    // with two frames drawn (the first read 1 / 0).
    void enterFromMain(int row) {
        taps("VK_NUMPAD2", row - 1);
        select();
        frames(1);
    }

    // On a page without break rows: the cursor moved to `target` with down or up.
    void goToRow(int target) {
        for (int n = 0; n < 40 && cursor() < target; ++n) tap("VK_NUMPAD2");
        for (int n = 0; n < 40 && cursor() > target; ++n) tap("VK_NUMPAD8");
        ASSERT_EQ(cursor(), target);
    }
    // Row `row` of the page shown activated; the page it links to drawn twice.
    void enter(int row) {
        goToRow(row);
        select();
        frames(1);
    }

    const sim::DrawList& screen() const { return host.world.screen.frame; }

    // The footer counter of the last frame: {cursor, rows of the frame before}; {-1, -1} when absent.
    std::pair<int, int> counter() const {
        for (const sim::DrawnText& t : screen().texts) {
            if (t.entry != "CM_ITEM_COUNT") continue;
            int a = -1, b = -1;
            std::sscanf(t.text.c_str(), "%d / %d", &a, &b);
            return {a, b};
        }
        return {-1, -1};
    }
    int cursor() const { return counter().first; }

    // Labels of the rows drawn (the title, values and indicators left out).
    std::vector<std::string> rowLabels() const {
        std::vector<std::string> labels;
        for (const sim::DrawnText& t : screen().texts)
            if (t.entry == "STRING" && t.y > 0.15f && !isBesideRow(t)) labels.push_back(t.text);
        return labels;
    }

    // The title: the first text above the rows.
    const sim::DrawnText* title() const {
        for (const sim::DrawnText& t : screen().texts)
            if (t.entry == "STRING" && t.y < 0.15f) return &t;
        return nullptr;
    }

    const sim::DrawnText* row(const std::string& label) const {
        for (const sim::DrawnText& t : screen().texts)
            if (t.entry == "STRING" && t.text == label && !isBesideRow(t)) return &t;
        return nullptr;
    }

    // The value or indicator drawn beside the row `label`, or null.
    const sim::DrawnText* besideRow(const std::string& label) const {
        const sim::DrawnText* r = row(label);
        if (r == nullptr) return nullptr;
        for (const sim::DrawnText& t : screen().texts)
            if (isBesideRow(t) && std::fabs(t.y - r->y) < 1e-4f) return &t;
        return nullptr;
    }

    // The row label under the selection box.
    std::string highlightedRow() const {
        for (std::size_t n = 0; n < screen().texts.size(); ++n) {
            const sim::DrawnText& t = screen().texts[n];
            if (t.entry == "STRING" && t.y > 0.15f && !isBesideRow(t) && sim::textOnHighlight(screen(), n)) return t.text;
        }
        return {};
    }

    std::vector<std::string> soundsThisFrame() const {
        std::vector<std::string> names;
        for (const auto& s : host.world.audio.frontendThisFrame) names.push_back(s.name);
        return names;
    }

    bool menuDrawn() const { return !screen().rects.empty(); }

    static bool near(float a, float b) { return std::fabs(a - b) < 1e-5f; }

private:
    // Values are numbers; indicators the three words at scale 0.34.
    static bool isBesideRow(const sim::DrawnText& t) {
        const bool indicatorText = t.text == "ON" || t.text == "OFF" || t.text == "??";
        return t.entry == "NUMBER" || (indicatorText && std::fabs(t.style.scaleY - 0.34f) < 1e-4f);
    }
};
