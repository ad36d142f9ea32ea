// Driving the menu in whole frames as a player does, and reading what it
// drew: open it, press a key, find a row by its label, move the cursor to
// it, activate it, go to a page through the labels that lead there. All of
// it is read from the draw list of the last frame: the rows are the menu's
// texts below the title, the selected one lies on the selection box (the
// highlight of sim/scenario/screen_text.h), and the footer counter reads
// "cursor / rows the page drew in the frame before".
//
// A label names a row whether or not the row links to a page: "Einstellungen"
// is the row drawn as "Einstellungen  ~b~>" (or with the dashes of fonts 2
// and 7). Tests that say where a row stands on its page therefore survive a
// row added before it.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "scenario/screen_text.h"
#include "support/sim_fixture.h"

class MenuDriver : public SimTest {
protected:
    const sim::DrawList& drawn() const { return host.world.screen.frame; }

    void frames(int n) { run({"frames " + std::to_string(n)}); }

    // Keypad 4 and 6 held for two frames open the first page; both released,
    // and two frames later the page shows its rows and its row count.
    void openMenu() {
        run({"key down VK_NUMPAD4", "key down VK_NUMPAD6", "frames 2", "key up VK_NUMPAD4", "key up VK_NUMPAD6",
             "frames 2"});
    }

    // A keypad key tapped: down, one frame, up. The frame after the release
    // sees it just up and moves; one more frame draws the result, so the
    // counter then shows the cursor the move left.
    void tap(const std::string& key) { run({"key tap " + key, "frames 2"}); }
    void taps(const std::string& key, int count) {
        for (int n = 0; n < count; ++n) tap(key);
    }

    // A press and its release delivered before the same frame: the release
    // is the key's last message, so the menu sees exactly one press, in that
    // frame. Returns that frame.
    std::uint32_t press(const std::string& key) {
        run({"key down " + key, "key up " + key, "frames 1"});
        return host.frame();
    }

    // --- What the last frame shows -------------------------------------------

    // The footer counter: {cursor, rows of the frame before}; {-1, -1} when absent.
    std::pair<int, int> counter() const {
        for (const sim::DrawnText& t : drawn().texts) {
            if (t.entry != "CM_ITEM_COUNT") continue;
            int a = -1, b = -1;
            std::sscanf(t.text.c_str(), "%d / %d", &a, &b);
            return {a, b};
        }
        return {-1, -1};
    }
    int cursor() const { return counter().first; }

    // The page title: the first text above the rows; null for a page without one.
    const sim::DrawnText* title() const {
        for (const sim::DrawnText& t : drawn().texts)
            if (t.entry == "STRING" && t.y < RowsTop) return &t;
        return nullptr;
    }

    // The texts of the rows drawn, top to bottom, as drawn (a link with its
    // suffix); values and indicators left out.
    std::vector<std::string> rowLabels() const {
        std::vector<std::string> labels;
        for (const sim::DrawnText& t : drawn().texts)
            if (isRowText(t)) labels.push_back(t.text);
        return labels;
    }

    // The row of `label` drawn in the last frame, or null.
    const sim::DrawnText* row(const std::string& label) const {
        for (const sim::DrawnText& t : drawn().texts)
            if (isRowText(t) && namesRow(t.text, label)) return &t;
        return nullptr;
    }

    // The value or indicator drawn beside the row `label`, or null.
    const sim::DrawnText* besideRow(const std::string& label) const {
        const sim::DrawnText* r = row(label);
        if (r == nullptr) return nullptr;
        for (const sim::DrawnText& t : drawn().texts)
            if (isBesideRow(t) && std::fabs(t.y - r->y) < 1e-4f) return &t;
        return nullptr;
    }

    // The text of the row under the selection box, as drawn; "" if none.
    std::string selectedRow() const {
        for (std::size_t n = 0; n < drawn().texts.size(); ++n)
            if (isRowText(drawn().texts[n]) && sim::textOnHighlight(drawn(), n)) return drawn().texts[n].text;
        return {};
    }
    bool isSelected(const std::string& label) const { return namesRow(selectedRow(), label); }

    bool hasText(const std::string& exact) const {
        for (const sim::DrawnText& t : drawn().texts)
            if (t.text == exact) return true;
        return false;
    }

    bool menuDrawn() const { return !drawn().rects.empty(); }

    std::vector<std::string> soundsThisFrame() const {
        std::vector<std::string> names;
        for (const auto& s : host.world.audio.frontendThisFrame) names.push_back(s.name);
        return names;
    }

    // --- Rows by their labels ------------------------------------------------

    // Moves the cursor with keypad 8 or 2 until the row `label` is selected,
    // as the scenario's `select "LABEL"` does (sim/scenario/menu_moves.h: a
    // step toward the row, a look at the screen, the next step), then runs
    // the frames the screen takes to show the last step: one, and one more
    // when it reached a heading that passes the cursor on.
    void moveTo(const std::string& label) {
        const std::string error = sim::runScenarioLine(host, "select " + sim::quoted(label));
        ASSERT_EQ(error, "") << "rows on screen: " << ::testing::PrintToString(rowLabels());
        for (int n = 0; n < 2 && !isSelected(label); ++n) frames(1);
        ASSERT_TRUE(isSelected(label)) << "the cursor did not reach " << label
                                       << "; rows on screen: " << ::testing::PrintToString(rowLabels());
    }

    // Selects the row `label` and presses select; returns the frame in which the row reacted.
    std::uint32_t activate(const std::string& label) {
        moveTo(label);
        return press("VK_NUMPAD5");
    }

    // From the page shown, each link row in turn activated; the page each
    // leads to is drawn twice before the next label is looked for.
    void goToPage(std::initializer_list<const char*> labels) {
        for (const char* label : labels) {
            activate(label);
            frames(2);
        }
    }

    static bool namesRow(const std::string& text, const std::string& label) {
        return text == label || text == label + "  ~b~>" || text == label + "  ------";
    }

private:
    static constexpr float RowsTop = 0.15f;  // the title lies above, the first row's text at 0.16

    // Values are numbers; indicators the three words at scale 0.34.
    static bool isBesideRow(const sim::DrawnText& t) {
        const bool indicatorText = t.text == "ON" || t.text == "OFF" || t.text == "??";
        return t.entry == "NUMBER" || (indicatorText && std::fabs(t.style.scaleY - 0.34f) < 1e-4f);
    }
    static bool isRowText(const sim::DrawnText& t) { return t.entry == "STRING" && t.y > RowsTop && !isBesideRow(t); }
};
