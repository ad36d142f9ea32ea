// Pad controls, the game's pause menu, and what the plug-in did to the
// game's controls and HUD in the current frame.
#pragma once

#include <set>
#include <utility>
#include <vector>

namespace sim {

struct Input {
    // Pad controls of input group 2 (the only group the menu reads).
    std::set<int> padHeld;         // held now
    std::set<int> padJustPressed;  // went down at the start of this frame
    std::set<int> padPending;      // pressed since the last frame began
    bool pauseMenuActive = false;

    // This frame's effects of the plug-in on the game's input and HUD.
    std::vector<std::pair<int, int>> disabledControls;  // (group, control), in call order
    std::vector<std::pair<int, int>> exclusiveControls;
    std::vector<int> hiddenHudComponents;
    bool helpTextHidden = false;
    bool cinematicButtonActive = false;
    int enableAllControlCalls = 0;   // ENABLE_ALL_CONTROL_ACTIONS this frame
    int enableAllControlTotal = 0;   // and since the host started

    void padDown(int control);
    void padUp(int control);
    void beginFrame();
};

}  // namespace sim
