/*
 * Works out from a frame's drawn texts which menu page is open and where its cursor stands. One
 * pass in drawing order does it: the first CM_ITEM_COUNT text marks the menu as open, and the
 * first later text that is not blank once cleaned becomes the title.
 */
#include "scenario/menu_place.h"

#include <cstdio>

#include "scenario/screen_text.h"
#include "world/screen.h"

namespace sim {

namespace {

// A label as a person reads it: without the game's colour codes and the spaces they leave.
std::string plain(const std::string& text) {
    std::string out;
    for (std::size_t n = 0; n < text.size(); ++n) {
        if (text[n] == '~') {
            const std::size_t end = text.find('~', n + 1);
            // In `~r~Exit` the jump to the second tilde drops three characters; a tilde with no
            // partner within 16 places is kept as text.
            if (end != std::string::npos && end - n <= 16) {
                n = end;
                continue;
            }
        }
        out += text[n];
    }
    const std::size_t first = out.find_first_not_of(' '), last = out.find_last_not_of(" >");
    return first == std::string::npos || last < first ? std::string() : out.substr(first, last - first + 1);
}

}  // namespace

Place placeOf(const DrawList& frame) {
    Place place;
    bool afterCounter = false;
    for (const DrawItem& item : frame.order) {
        if (item.kind != DrawItem::Text) continue;
        const DrawnText& text = frame.texts[item.index];
        if (text.entry == "CM_ITEM_COUNT" && !place.menuOpen) {
            place.menuOpen = afterCounter = true;
            place.counter = text.text;
            place.row = 0;
            // Reads only the leading number, so `3/12` gives 3; without one the row stays 0.
            std::sscanf(text.text.c_str(), "%d", &place.row);
        } else if (afterCounter && place.title.empty()) {
            place.title = plain(text.text);
        }
        if (place.selected.empty() && textOnHighlight(frame, item.index)) place.selected = plain(text.text);
    }
    return place;
}

bool samePlace(const Place& a, const Place& b) {
    // Two closed menus count as the same place; the selected label is not compared.
    if (!a.menuOpen || !b.menuOpen) return a.menuOpen == b.menuOpen;
    return a.title == b.title && a.row == b.row;
}

std::string Place::describe() const {
    if (!menuOpen) return "the menu closed";
    std::string text = "\"" + title + "\" at row " + counter;
    if (!selected.empty()) text += " (\"" + selected + "\")";
    return text;
}

}  // namespace sim
