#include "world/input.h"

#include "core/host.h"

namespace sim {

void Input::padDown(int control) {
    if (padHeld.insert(control).second) padPending.insert(control);
}

void Input::padUp(int control) {
    padHeld.erase(control);
    padPending.erase(control);
}

void Input::beginFrame() {
    padJustPressed = padPending;
    padPending.clear();
    disabledControls.clear();
    exclusiveControls.clear();
    hiddenHudComponents.clear();
    helpTextHidden = false;
    cinematicButtonActive = false;
    enableAllControlCalls = 0;
}

}  // namespace sim
