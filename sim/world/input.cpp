/*
 * Keeps what is down on the pad and keyboard and what the plug-in disabled. Pad presses wait in
 * padPending until beginFrame makes them the frame's new ones, while key presses count at once.
 */
#include "world/input.h"

namespace sim {

void Input::padDown(int control) {
    if (padHeld.insert(control).second) padPending.insert(control);
}

void Input::padUp(int control) {
    padHeld.erase(control);
    // A press released before the next frame begins is thus never seen as just pressed.
    padPending.erase(control);
}

void Input::keyMessage(std::uint32_t key, bool isUpNow) {
    // Codes from 256 up have no bit in the sets.
    if (key >= keysHeld.size()) return;
    if (isUpNow) {
        keysHeld.reset(key);
        return;
    }
    // A repeat of a held key is no new press.
    if (!keysHeld.test(key)) keysPressed.set(key);
    keysHeld.set(key);
}

bool Input::controlDisabled(int group, int control) const {
    if (group >= 0 && group < InputGroupCount && allDisabled.test(static_cast<std::size_t>(group))) return true;
    for (const auto& [g, c] : disabledControls)
        if (g == group && c == control) return true;
    return false;
}

void Input::beginFrame() {
    padJustPressed = padPending;
    padPending.clear();
    disabledControls.clear();
    allDisabled.reset();
    exclusiveControls.clear();
    hiddenHudComponents.clear();
    helpTextHidden = false;
    cinematicButtonActive = false;
    enableAllControlCalls = 0;
}

}  // namespace sim
