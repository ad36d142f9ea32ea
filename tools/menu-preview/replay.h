// Keeping your place across a rebuild: the input the preview delivered to
// the game since it started (key messages, pad controls held and let go,
// the F-keys' world actions and the scenario's lines, each with the window
// frame it came before) and the game time of every frame. After a hot
// reload the preview plays it into the fresh game at full speed, so the
// new build goes through the same frames with the same input and shows the
// same page and row; then the keyboard takes over.
//
// Whether it got there is read from the screen: the menu's title, its row
// counter and the row on the highlight, before the reload and after.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/host.h"
#include "keys.h"
#include "scenario/menu_place.h"

namespace preview {

struct InputLog {
    struct Entry {
        enum Kind { Key, PadDown, PadUp, WorldAction, ScenarioLine } kind = Key;
        std::uint32_t frame = 0;  // before the frame with this index (0: the game's first)
        sim::KeyMessage key{};    // Key
        int control = 0;          // PadDown, PadUp
        PreviewAction action{};   // WorldAction
        std::string line;         // ScenarioLine
    };
    std::vector<Entry> entries;         // in the order they were delivered
    std::vector<std::uint16_t> frameMs;  // the game time of each frame run, in order

    std::uint32_t frames() const { return static_cast<std::uint32_t>(frameMs.size()); }
    void clear() {
        entries.clear();
        frameMs.clear();
    }
};

// Where the menu stands (scenario/menu_place.h), under the names the preview knew it by.
using sim::Place;
using sim::placeOf;
using sim::samePlace;

}  // namespace preview
