// Pad controls, the keyboard as the game reads it, the game's pause menu,
// and what the plug-in did to the game's controls and HUD in the current
// frame.
//
// The game reads the keyboard itself, beside the plug-in's keyboard handler:
// every key message the host delivers is also noted here (keysHeld, and
// keysPressed for the keys that went down during the frame), and at the end
// of the frame the game acts on them through its default bindings
// (world/game_keys.h) unless the plug-in disabled that control on that frame.
#pragma once

#include <bitset>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace sim {

// The game's input groups as DISABLE_CONTROL_ACTION and
// DISABLE_ALL_CONTROL_ACTIONS name them: 0 the player's controls (where the
// game reads its keyboard bindings), 1 the second pad, 2 the front end (the
// only group the menu reads its pad controls in).
inline constexpr int InputGroupCount = 3;

struct Input {
    // Pad controls of input group 2 (the only group the menu reads).
    std::set<int> padHeld;         // held now
    std::set<int> padJustPressed;  // went down at the start of this frame
    std::set<int> padPending;      // pressed since the last frame began
    bool pauseMenuActive = false;

    // The keyboard as the game reads it: keys down now, and keys that went
    // down since this frame began (a key pressed and released within one
    // frame is pressed in it, though no longer held).
    bool gameReadsKeys = true;
    std::bitset<256> keysHeld, keysPressed;

    // This frame's effects of the plug-in on the game's input and HUD.
    std::vector<std::pair<int, int>> disabledControls;  // (group, control), in call order
    std::bitset<InputGroupCount> allDisabled;           // DISABLE_ALL_CONTROL_ACTIONS this frame, per group
    std::vector<std::pair<int, int>> exclusiveControls;
    std::vector<int> hiddenHudComponents;
    bool helpTextHidden = false;
    bool cinematicButtonActive = false;
    int enableAllControlCalls = 0;   // ENABLE_ALL_CONTROL_ACTIONS this frame
    int enableAllControlTotal = 0;   // and since the host started
    int disableAllControlTotal = 0;  // DISABLE_ALL_CONTROL_ACTIONS since the host started

    void padDown(int control);
    void padUp(int control);
    // A key message as the host delivered it (the plug-in's handler gets it too).
    void keyMessage(std::uint32_t key, bool isUpNow);
    // Whether the game's own reading of `control` in `group` was disabled this frame.
    bool controlDisabled(int group, int control) const;
    void beginFrame();
};

}  // namespace sim
