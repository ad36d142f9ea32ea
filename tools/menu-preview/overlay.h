// What the preview draws over the game's screen for the person at the window:
//   - at the top, between the menu (left) and the legend (right): a problem
//     in red (the plug-in did not load, the build failed, the game stopped),
//     wrapped to fit, and under it a passing note in yellow;
//   - with F1, the legend at the top right (the menu's keys and pad buttons,
//     then the preview's own keys) and the world's state at the bottom.
// Each box is sized from the renderer's own layout of its text, so the text
// stays inside its box and the boxes never overlap.
#pragma once

#include <string>

#include "world/screen.h"

namespace preview {

// A part of the screen, in fractions of it.
struct Area {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
    bool overlaps(const Area& other) const {
        return !empty() && !other.empty() && left < other.right && other.left < right && top < other.bottom &&
               other.top < bottom;
    }
};

struct OverlayContent {
    std::string problem;  // empty: none
    std::string note;     // empty: none
    bool legend = false;  // F1: the legend and the world's state
    std::string status;   // the world's state, lines joined with ~n~
};

// Where each part went; an empty Area for a part not shown.
struct OverlayPlaces {
    Area problem, note, legend, status;
};

// The legend's text: lines joined with ~n~.
const std::string& legendText();

// Adds the overlay to the end of the screen's draw list.
OverlayPlaces addOverlay(sim::Screen& screen, const OverlayContent& content);

}  // namespace preview
