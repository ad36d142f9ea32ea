#include "input/controls.h"

#include <cstddef>

#include "host/natives.h"
#include "input/keyboard.h"

namespace {
constexpr int MenuInputGroup = 2;

constexpr int PadOpenA = 206;
constexpr int PadOpenB = 205;
constexpr int PadSelect = 223;
constexpr int PadUp = 232;
constexpr int PadDown = 233;
constexpr int PadBack = 225;
constexpr int PadLeft = 189;
constexpr int PadRight = 190;

bool padJustPressed(int control) { return IS_DISABLED_CONTROL_JUST_PRESSED(MenuInputGroup, control); }
bool padPressed(int control) { return IS_DISABLED_CONTROL_PRESSED(MenuInputGroup, control); }

void playFrontendSound(const char* name) { PLAY_SOUND_FRONTEND(-1, name, "HUD_FRONTEND_DEFAULT_SOUNDSET", false); }

bool answer(bool held, const char* sound) {
    if (held && sound != nullptr) playFrontendSound(sound);
    return held;
}

bool justPressed(int control, std::uint32_t key, const char* sound) {
    return answer(padJustPressed(control) || isKeyJustUp(key), sound);
}

bool held(int control, std::uint32_t key, const char* sound) {
    return answer(padPressed(control) || isKeyDown(key), sound);
}

// Game controls switched off while the menu is open: runs of calls of one
// native each, in the order they are made.
struct ControlStep {
    enum Kind { Disable, Exclusive, HideHud } kind;
    int group;
    const int* values;
    std::size_t count;
};

constexpr int DisabledFirst[] = {0, 99, 80};
constexpr int ExclusiveFirst[] = {203, 201, 202};
constexpr int DisabledSecond[] = {48};
constexpr int ExclusiveSecond[] = {187, 188};
constexpr int DisabledMenuGroup[] = {201, 202, 189, 190, 187, 188, 191, 201};
constexpr int HiddenHudComponents[] = {10, 6, 7, 9, 8};
constexpr int ExclusiveThird[] = {189, 190};
constexpr int DisabledLast[] = {37,  157, 158, 159, 160, 161, 162, 163, 164, 165, 14,  15,  54,  55,  140, 141,
                                143, 49,  74,  85,  51,  45,  55,  80,  22,  99,  115, 167, 166, 168, 169, 19};
static_assert(std::size(DisabledLast) == 32);

template <std::size_t N>
constexpr ControlStep step(ControlStep::Kind kind, int group, const int (&values)[N]) {
    return ControlStep{kind, group, values, N};
}

constexpr ControlStep SuppressionSteps[] = {
    step(ControlStep::Disable, 0, DisabledFirst),
    step(ControlStep::Exclusive, 2, ExclusiveFirst),
    step(ControlStep::Disable, 0, DisabledSecond),
    step(ControlStep::Exclusive, 2, ExclusiveSecond),
    step(ControlStep::Disable, 2, DisabledMenuGroup),
    step(ControlStep::HideHud, 0, HiddenHudComponents),
    step(ControlStep::Exclusive, 2, ExclusiveThird),
    step(ControlStep::Disable, 0, DisabledLast),
};

constexpr std::size_t suppressionCallCount() {
    std::size_t n = 2;  // the help text and the cinematic button
    for (const ControlStep& s : SuppressionSteps) n += s.count;
    return n;
}
static_assert(suppressionCallCount() == 58);
}  // namespace

bool openComboHeld() {
    if (padPressed(PadOpenA) && padPressed(PadOpenB)) return true;
    return isKeyDown(VK_NUMPAD4) && isKeyDown(VK_NUMPAD6);
}

bool selectPressed() { return justPressed(PadSelect, VK_NUMPAD5, "SELECT"); }
bool upPressed() { return justPressed(PadUp, VK_NUMPAD8, nullptr); }
bool downPressed() { return justPressed(PadDown, VK_NUMPAD2, nullptr); }
bool backPressed() { return justPressed(PadBack, VK_NUMPAD0, nullptr); }
bool rightPressed() { return justPressed(PadRight, VK_NUMPAD6, "NAV_LEFT_RIGHT"); }
bool rightHeld() { return held(PadRight, VK_NUMPAD6, "NAV_LEFT_RIGHT"); }
bool leftPressed() { return justPressed(PadLeft, VK_NUMPAD4, "NAV_LEFT_RIGHT"); }
bool leftHeld() { return held(PadLeft, VK_NUMPAD4, "NAV_LEFT_RIGHT"); }

void suppressGameControls() {
    HIDE_HELP_TEXT_THIS_FRAME();
    SET_CINEMATIC_BUTTON_ACTIVE(true);
    for (const ControlStep& s : SuppressionSteps) {
        for (std::size_t i = 0; i < s.count; ++i) {
            switch (s.kind) {
                case ControlStep::Disable: DISABLE_CONTROL_ACTION(s.group, s.values[i], true); break;
                case ControlStep::Exclusive: SET_INPUT_EXCLUSIVE(s.group, s.values[i]); break;
                case ControlStep::HideHud: HIDE_HUD_COMPONENT_THIS_FRAME(s.values[i]); break;
            }
        }
    }
}
