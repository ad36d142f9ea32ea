#include "scenario/menu_screen.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "world/screen.h"

namespace sim {

namespace {
// The top of the selected row's text lies this far above the box's centre.
constexpr float TextTopAboveBoxCentre = 0.0165f;
// A text stands on a row's line when it is this close to it (positions are
// the menu's sums of constants, a few millionths apart at most).
constexpr float OnLine = 0.001f;
constexpr const char* LinkMarkSeparator = "  ";

struct Look {
    int font;
    float scale;
    int r, g, b, a;
    bool centre;
    bool operator==(const Look&) const = default;
};

Look lookOf(const DrawnText& t) {
    const TextStyle& s = t.style;
    return {s.font, s.scaleY, s.colour.r, s.colour.g, s.colour.b, s.colour.a, s.centre};
}

std::string labelOf(const std::string& text) {
    const std::size_t mark = text.find(LinkMarkSeparator);
    return mark == std::string::npos ? text : text.substr(0, mark);
}

const DrawnRect* selectionBox(const DrawList& frame, std::size_t& boxOrder) {
    bool afterCounter = false;
    for (std::size_t n = 0; n < frame.order.size(); ++n) {
        const DrawItem& item = frame.order[n];
        if (item.kind == DrawItem::Text && frame.texts[item.index].entry == "CM_ITEM_COUNT") afterCounter = true;
        if (afterCounter && item.kind == DrawItem::Rect) {
            boxOrder = n;
            return &frame.rects[item.index];
        }
    }
    return nullptr;
}

void markHeadings(MenuScreen& screen, const std::vector<Look>& looks) {
    // The rows' look: the one most rows off the box share (of equals, the one drawn first).
    std::vector<std::pair<Look, int>> tally;
    for (std::size_t n = 0; n < looks.size(); ++n) {
        if (static_cast<int>(n) == screen.selected) continue;
        auto same = std::find_if(tally.begin(), tally.end(), [&](const auto& t) { return t.first == looks[n]; });
        if (same == tally.end()) tally.emplace_back(looks[n], 1);
        else ++same->second;
    }
    if (tally.empty()) return;  // only the row under the box
    const Look rowsLook =
        std::max_element(tally.begin(), tally.end(), [](const auto& a, const auto& b) { return a.second < b.second; })
            ->first;
    for (std::size_t n = 0; n < looks.size(); ++n)
        if (static_cast<int>(n) != screen.selected) screen.rows[n].heading = !(looks[n] == rowsLook);
    if (screen.selected < 0 || looks[screen.selected] == rowsLook) return;
    for (std::size_t n = 0; n < looks.size(); ++n)
        if (screen.rows[n].heading && looks[n] == looks[screen.selected]) screen.rows[screen.selected].heading = true;
}
}  // namespace

MenuScreen readMenuScreen(const DrawList& frame) {
    MenuScreen screen;
    std::size_t boxOrder = 0;
    const DrawnRect* box = selectionBox(frame, boxOrder);
    if (box == nullptr || !(box->height > 0.0f)) return screen;
    screen.shown = true;

    // The first text on each line, by its line: 0 is the selected row's.
    const float selectedTop = box->y - TextTopAboveBoxCentre;
    std::map<int, const DrawnText*> lines;
    for (std::size_t n = boxOrder + 1; n < frame.order.size(); ++n) {
        const DrawItem& item = frame.order[n];
        if (item.kind != DrawItem::Text) continue;
        const DrawnText& t = frame.texts[item.index];
        if (t.entry != "STRING") continue;
        const float offset = (t.y - selectedTop) / box->height;
        const float line = std::round(offset);
        if (std::fabs(offset - line) * box->height > OnLine) continue;
        lines.emplace(static_cast<int>(line), &t);
    }
    // The window's rows lie on consecutive lines; a line without a text
    // breaks them off (nothing the menu draws leaves one out).
    auto first = lines.find(0);
    if (first == lines.end()) first = lines.begin();
    int top = first == lines.end() ? 0 : first->first, bottom = top;
    while (lines.count(top - 1) != 0) --top;
    while (lines.count(bottom + 1) != 0) ++bottom;

    std::vector<Look> looks;
    for (int line = top; line <= bottom && !lines.empty(); ++line) {
        const DrawnText& t = *lines[line];
        if (line == 0) screen.selected = static_cast<int>(screen.rows.size());
        screen.rows.push_back(MenuRow{t.text, labelOf(t.text), false});
        looks.push_back(lookOf(t));
    }
    screen.wholePage = static_cast<int>(screen.rows.size()) < MenuWindowRows;
    markHeadings(screen, looks);
    return screen;
}

int MenuScreen::find(const std::string& label) const {
    int found = -1;
    for (std::size_t n = 0; n < rows.size(); ++n) {
        const std::string& text = rows[n].text;
        const bool reads = text == label || (text.rfind(label + LinkMarkSeparator, 0) == 0);
        if (!reads) continue;
        if (found != -1) return -2;
        found = static_cast<int>(n);
    }
    return found;
}

std::string MenuScreen::labels() const {
    std::string out, headings;
    for (const MenuRow& row : rows) {
        std::string& list = row.heading ? headings : out;
        list += (list.empty() ? "\"" : ", \"") + row.label + "\"";
    }
    if (out.empty()) out = "no rows";
    if (!headings.empty()) out += " and the headings " + headings;
    return out;
}

}  // namespace sim
