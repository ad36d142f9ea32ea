// MenuControls: the questions the menu asks of pad and keypad, and the
// suppression of game controls while the menu is open.
//
// Each predicate tests its pad control in input group 2 first and the
// keypad only when the pad half does not hold, so an active pad control
// leaves the key's entry untouched. A predicate with a sound plays it after
// the test came out true, on every call that answers true.
//
//   predicate      pad (group 2)              keypad                 sound
//   openComboHeld  206 and 205 pressed        NUMPAD4 and 6 down     -
//   selectPressed  223 just pressed           NUMPAD5 just up        SELECT
//                  (false for the rest of a frame in which spendSelect ran)
//   upPressed      232 just pressed           NUMPAD8 just up        -
//   downPressed    233 just pressed           NUMPAD2 just up        -
//   backPressed    225 just pressed           NUMPAD0 just up        -
//   rightPressed   190 just pressed           NUMPAD6 just up        NAV_LEFT_RIGHT
//   rightHeld      190 pressed                NUMPAD6 down           NAV_LEFT_RIGHT
//   leftPressed    189 just pressed           NUMPAD4 just up        NAV_LEFT_RIGHT
//   leftHeld       189 pressed                NUMPAD4 down           NAV_LEFT_RIGHT
//
// Only the script calls these.
#pragma once

#include "host/natives.h"
#include "input/keyboard.h"

inline constexpr int MenuInputGroup = 2;
inline constexpr int PadOpenA = 206;
inline constexpr int PadOpenB = 205;

// Inline: the closed menu asks it every frame.
[[gnu::always_inline]] inline bool openComboHeld() {
    if (IS_DISABLED_CONTROL_PRESSED(MenuInputGroup, PadOpenA) && IS_DISABLED_CONTROL_PRESSED(MenuInputGroup, PadOpenB))
        return true;
    return isKeyDown(VK_NUMPAD4) && isKeyDown(VK_NUMPAD6);
}
bool selectPressed();
// A select that nothing used (the cursor stood on a heading) is spent: the
// keypad's release is cleared, and selectPressed answers false for the rest
// of this frame, so that the row the cursor passes on to does not take it.
void spendSelect();
bool upPressed();
bool downPressed();
bool backPressed();
bool rightPressed();
bool rightHeld();
bool leftPressed();
bool leftHeld();

// Called on every open frame: disables game controls (the keypad's flight
// and submarine controls among them) and hides the help text and some HUD
// parts (always all of these calls, in a fixed order).
inline constexpr int GameControlSuppressionCalls = 70;
void suppressGameControls();
