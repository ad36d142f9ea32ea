#include "world/input.h"

#include "core/host.h"
#include "core/registry.h"

namespace sim {

namespace {
// The menu reads its controls in input group 2 only; another group has nothing held.
bool padGroupHolds(int group, int control, const std::set<int>& controls) {
    return group == 2 && controls.count(control) != 0;
}
}  // namespace

void registerInputNatives(Registry& r) {
    r.native<NativeId::IS_DISABLED_CONTROL_PRESSED>([](const Call& c, int control, int action) -> bool {
        return padGroupHolds(control, action, c.world.input.padHeld);
    });
    r.native<NativeId::IS_DISABLED_CONTROL_JUST_PRESSED>([](const Call& c, int control, int action) -> bool {
        return padGroupHolds(control, action, c.world.input.padJustPressed);
    });
    r.native<NativeId::DISABLE_CONTROL_ACTION>(
        [](const Call& c, int control, int action, bool /*disableRelatedActions*/) {
            c.world.input.disabledControls.emplace_back(control, action);
        });
    // Every control of the group, for this frame: the game's own reading of
    // its key bindings in group 0 among them (world/game_keys.h).
    r.native<NativeId::DISABLE_ALL_CONTROL_ACTIONS>([](const Call& c, int control) {
        Input& in = c.world.input;
        ++in.disableAllControlTotal;
        if (control >= 0 && control < InputGroupCount) in.allDisabled.set(static_cast<std::size_t>(control));
    });
    r.native<NativeId::SET_INPUT_EXCLUSIVE>(
        [](const Call& c, int control, int action) { c.world.input.exclusiveControls.emplace_back(control, action); });
    r.native<NativeId::HIDE_HUD_COMPONENT_THIS_FRAME>(
        [](const Call& c, int id) { c.world.input.hiddenHudComponents.push_back(id); });
    r.native<NativeId::HIDE_HELP_TEXT_THIS_FRAME>([](const Call& c) { c.world.input.helpTextHidden = true; });
    r.native<NativeId::SET_CINEMATIC_BUTTON_ACTIVE>(
        [](const Call& c, bool p0) { c.world.input.cinematicButtonActive = p0; });
    r.native<NativeId::ENABLE_ALL_CONTROL_ACTIONS>([](const Call& c, int /*control*/) {
        ++c.world.input.enableAllControlCalls;
        ++c.world.input.enableAllControlTotal;
    });
    r.native<NativeId::IS_PAUSE_MENU_ACTIVE>([](const Call& c) -> bool { return c.world.input.pauseMenuActive; });
    // The three HUD calls navigation makes on every open frame; the world keeps nothing of them.
    r.native<NativeId::DISPLAY_AMMO_THIS_FRAME>([](const Call&, bool /*display*/) {});
    r.native<NativeId::DISPLAY_CASH>([](const Call&, bool /*toggle*/) {});
    r.native<NativeId::SET_RADAR_ZOOM>([](const Call&, int /*zoomLevel*/) {});
}

}  // namespace sim
