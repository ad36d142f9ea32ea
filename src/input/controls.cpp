#include "input/controls.h"

#include <cstddef>

#include "host/frontend_sound.h"
#include "host/natives.h"
#include "input/keyboard.h"

namespace {
constexpr int PadSelect = 223;
constexpr int PadUp = 232;
constexpr int PadDown = 233;
constexpr int PadBack = 225;
constexpr int PadLeft = 189;
constexpr int PadRight = 190;

bool padJustPressed(int control) { return IS_DISABLED_CONTROL_JUST_PRESSED(MenuInputGroup, control); }
bool padPressed(int control) { return IS_DISABLED_CONTROL_PRESSED(MenuInputGroup, control); }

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

// Game controls switched off while the menu is open, as runs of calls of one
// native each, in the order they are made. Each run's values are template
// arguments, so a run compiles to its calls with the values as constants:
// no table to walk and no choice of native per entry.
template <int Group, int... Controls>
struct Disable {
    static constexpr std::size_t calls = sizeof...(Controls);
    static void run() { (DISABLE_CONTROL_ACTION(Group, Controls, true), ...); }
};

template <int Group, int... Controls>
struct Exclusive {
    static constexpr std::size_t calls = sizeof...(Controls);
    static void run() { (SET_INPUT_EXCLUSIVE(Group, Controls), ...); }
};

template <int... Components>
struct HideHud {
    static constexpr std::size_t calls = sizeof...(Components);
    static void run() { (HIDE_HUD_COMPONENT_THIS_FRAME(Components), ...); }
};

template <typename... Runs>
struct Suppression {
    static constexpr std::size_t calls = 2 + (Runs::calls + ...);  // the help text and the cinematic button
    static void run() {
        HIDE_HELP_TEXT_THIS_FRAME();
        SET_CINEMATIC_BUTTON_ACTIVE(true);
        (Runs::run(), ...);
    }
};

using GameControlSuppression = Suppression<
    Disable<0, 0, 99, 80>,
    Exclusive<2, 203, 201, 202>,
    Disable<0, 48>,
    Exclusive<2, 187, 188>,
    Disable<2, 201, 202, 189, 190, 187, 188, 191, 201>,
    HideHud<10, 6, 7, 9, 8>,
    Exclusive<2, 189, 190>,
    Disable<0, 37, 157, 158, 159, 160, 161, 162, 163, 164, 165, 14, 15, 54, 55, 140, 141,
            143, 49, 74, 85, 51, 45, 55, 80, 22, 99, 115, 167, 166, 168, 169, 19>,
    // The keypad flies aircraft (roll 107-109, pitch 110-112) and submarines
    // (turn 123-125, pitch 126-128): navigating in one would steer it.
    Disable<0, 107, 108, 109, 110, 111, 112, 123, 124, 125, 126, 127, 128>>;
static_assert(GameControlSuppression::calls == GameControlSuppressionCalls);
}  // namespace

namespace {
// The script's frame in which a heading spent the select (spendSelect).
bool selectSpent = false;
std::uint32_t selectSpentInFrame = 0;

bool selectSpentThisFrame() {
    return selectSpent && selectSpentInFrame == scriptFrames.load(std::memory_order_relaxed);
}
}  // namespace

// Asked as before a heading spent it (the pad first, then the key), so a
// frame makes the same calls either way.
bool selectPressed() {
    const bool pressed = padJustPressed(PadSelect) || isKeyJustUp(VK_NUMPAD5);
    return answer(pressed && !selectSpentThisFrame(), "SELECT");
}

void spendSelect() {
    (void)isKeyJustUp(VK_NUMPAD5);
    selectSpent = true;
    selectSpentInFrame = scriptFrames.load(std::memory_order_relaxed);
}
bool upPressed() { return justPressed(PadUp, VK_NUMPAD8, nullptr); }
bool downPressed() { return justPressed(PadDown, VK_NUMPAD2, nullptr); }
bool backPressed() { return justPressed(PadBack, VK_NUMPAD0, nullptr); }
bool rightPressed() { return justPressed(PadRight, VK_NUMPAD6, "NAV_LEFT_RIGHT"); }
bool rightHeld() { return held(PadRight, VK_NUMPAD6, "NAV_LEFT_RIGHT"); }
bool leftPressed() { return justPressed(PadLeft, VK_NUMPAD4, "NAV_LEFT_RIGHT"); }
bool leftHeld() { return held(PadLeft, VK_NUMPAD4, "NAV_LEFT_RIGHT"); }

void suppressGameControls() { GameControlSuppression::run(); }
