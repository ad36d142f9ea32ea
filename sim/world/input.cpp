#include "world/input.h"

#include "core/host.h"
#include "core/registry.h"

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

namespace {
// The menu reads its controls in input group 2 only; another group has nothing held.
bool padGroupHolds(const Call& c, const std::set<int>& controls) {
    return c.i(0) == 2 && controls.count(c.i(1)) != 0;
}
}  // namespace

void registerInputNatives(Registry& r) {
    r.native(NativeId::IS_DISABLED_CONTROL_PRESSED,
             [](const Call& c) { c.returnBool(padGroupHolds(c, c.world.input.padHeld)); });
    r.native(NativeId::IS_DISABLED_CONTROL_JUST_PRESSED,
             [](const Call& c) { c.returnBool(padGroupHolds(c, c.world.input.padJustPressed)); });
    r.native(NativeId::DISABLE_CONTROL_ACTION,
             [](const Call& c) { c.world.input.disabledControls.emplace_back(c.i(0), c.i(1)); });
    r.native(NativeId::SET_INPUT_EXCLUSIVE,
             [](const Call& c) { c.world.input.exclusiveControls.emplace_back(c.i(0), c.i(1)); });
    r.native(NativeId::HIDE_HUD_COMPONENT_THIS_FRAME,
             [](const Call& c) { c.world.input.hiddenHudComponents.push_back(c.i(0)); });
    r.native(NativeId::HIDE_HELP_TEXT_THIS_FRAME, [](const Call& c) { c.world.input.helpTextHidden = true; });
    r.native(NativeId::SET_CINEMATIC_BUTTON_ACTIVE,
             [](const Call& c) { c.world.input.cinematicButtonActive = c.b(0); });
    r.native(NativeId::ENABLE_ALL_CONTROL_ACTIONS, [](const Call& c) {
        ++c.world.input.enableAllControlCalls;
        ++c.world.input.enableAllControlTotal;
    });
    r.native(NativeId::IS_PAUSE_MENU_ACTIVE, [](const Call& c) { c.returnBool(c.world.input.pauseMenuActive); });
    // The three HUD calls navigation makes on every open frame; the world keeps nothing of them.
    r.native(NativeId::DISPLAY_AMMO_THIS_FRAME, [](const Call&) {});
    r.native(NativeId::DISPLAY_CASH, [](const Call&) {});
    r.native(NativeId::SET_RADAR_ZOOM, [](const Call&) {});

    r.setting("pause-menu", "the game's pause menu is open (on/off)", [](Host& h, const std::string& v) {
        bool on;
        if (!parseBool(v, on)) return std::string("expected on or off");
        h.world.input.pauseMenuActive = on;
        return std::string();
    });
}

}  // namespace sim
