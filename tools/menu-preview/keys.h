// The window's keys as Windows names them: for each key of the keyboard,
// the virtual-key code, the scan code and the extended flag that a key
// message on Windows carries. The numeric keypad always sends its VK_NUMPAD
// codes, as Windows does with Num Lock on, whatever the desktop's Num Lock
// says: the keys are read by where they are (SDL scan codes), not by what
// the desktop makes of them.
//
// And the game pad: which of the game's pad controls of input group 2 each
// controller button holds.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>

namespace preview {

struct WindowsKey {
    std::uint32_t vk = 0;
    std::uint8_t scanCode = 0;
    bool extended = false;
};

// False for a key Windows has no virtual-key code for here.
bool windowsKeyFor(SDL_Scancode key, WindowsKey& out);

// The game's control for a controller button, or 0 for a button the menu does not read.
int padControlFor(SDL_GameControllerButton button);

// The preview's own keys: they act on the preview or the world and never
// reach the plug-in. The legend lists them in this order.
enum class PreviewAction { Legend, Waypoint, Vehicle, Aim, PauseMenu, Pistol, Fire, Switch, FreshGame };
struct PreviewKey {
    SDL_Scancode key;
    PreviewAction action;
    const char* legend;  // the legend's line
};
std::span<const PreviewKey> previewKeys();
// The preview's key for a scan code, or null for a key that goes to the plug-in.
const PreviewKey* previewKeyFor(SDL_Scancode key);

// What Windows does while a key is held (the control panel's defaults): the
// first repeat after RepeatDelayMs, then one every RepeatEveryMs, each a
// key-down message with "was down before" set. Only the key pressed last repeats.
inline constexpr std::uint32_t RepeatDelayMs = 500;
inline constexpr std::uint32_t RepeatEveryMs = 33;

}  // namespace preview
