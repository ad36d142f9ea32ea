/*
 * Translates SDL scan codes and controller buttons through constant tables searched from front to
 * back. One table gives the Windows key codes, one the game's pad controls, and one the keys the
 * preview keeps for itself. The function keys F1 to F9 stand in both key tables, so a caller has
 * to ask previewKeyFor first and go on to windowsKeyFor only when that gives null; otherwise the
 * plug-in would receive the preview's own keys. The lookups change no shared state, so they can be
 * called in any order and as often as needed.
 */
#include "keys.h"

#include <iterator>

namespace preview {

namespace {

// One physical key and what Windows reports for it. No single output field identifies a key:
// keypad 8 and the up arrow share scan code 0x48 and differ in the extended flag and vk, both
// Enter keys share 0x0D and 0x1C and differ in the flag alone, and the two Shift keys share vk
// 0x10 and differ in the scan code. A new row therefore needs all three values right. The SDL key
// is what the lookup goes by, and it appears in one row only.
struct KeyRow {
    SDL_Scancode key;
    std::uint32_t vk;
    std::uint8_t scanCode;
    bool extended;
};

// Scan codes are those of a PC keyboard (set 1), as Windows reports them.
constexpr KeyRow KeyTable[] = {
    // The numeric keypad, Num Lock on.
    {SDL_SCANCODE_KP_0, 0x60, 0x52, false},     {SDL_SCANCODE_KP_1, 0x61, 0x4F, false},
    {SDL_SCANCODE_KP_2, 0x62, 0x50, false},     {SDL_SCANCODE_KP_3, 0x63, 0x51, false},
    {SDL_SCANCODE_KP_4, 0x64, 0x4B, false},     {SDL_SCANCODE_KP_5, 0x65, 0x4C, false},
    {SDL_SCANCODE_KP_6, 0x66, 0x4D, false},     {SDL_SCANCODE_KP_7, 0x67, 0x47, false},
    {SDL_SCANCODE_KP_8, 0x68, 0x48, false},     {SDL_SCANCODE_KP_9, 0x69, 0x49, false},
    {SDL_SCANCODE_KP_MULTIPLY, 0x6A, 0x37, false}, {SDL_SCANCODE_KP_PLUS, 0x6B, 0x4E, false},
    {SDL_SCANCODE_KP_MINUS, 0x6D, 0x4A, false}, {SDL_SCANCODE_KP_PERIOD, 0x6E, 0x53, false},
    {SDL_SCANCODE_KP_DIVIDE, 0x6F, 0x35, true}, {SDL_SCANCODE_KP_ENTER, 0x0D, 0x1C, true},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x90, 0x45, true},
    // Digits and letters of the main keys.
    {SDL_SCANCODE_1, 0x31, 0x02, false}, {SDL_SCANCODE_2, 0x32, 0x03, false}, {SDL_SCANCODE_3, 0x33, 0x04, false},
    {SDL_SCANCODE_4, 0x34, 0x05, false}, {SDL_SCANCODE_5, 0x35, 0x06, false}, {SDL_SCANCODE_6, 0x36, 0x07, false},
    {SDL_SCANCODE_7, 0x37, 0x08, false}, {SDL_SCANCODE_8, 0x38, 0x09, false}, {SDL_SCANCODE_9, 0x39, 0x0A, false},
    {SDL_SCANCODE_0, 0x30, 0x0B, false},
    {SDL_SCANCODE_Q, 'Q', 0x10, false}, {SDL_SCANCODE_W, 'W', 0x11, false}, {SDL_SCANCODE_E, 'E', 0x12, false},
    {SDL_SCANCODE_R, 'R', 0x13, false}, {SDL_SCANCODE_T, 'T', 0x14, false}, {SDL_SCANCODE_Y, 'Y', 0x15, false},
    {SDL_SCANCODE_U, 'U', 0x16, false}, {SDL_SCANCODE_I, 'I', 0x17, false}, {SDL_SCANCODE_O, 'O', 0x18, false},
    {SDL_SCANCODE_P, 'P', 0x19, false}, {SDL_SCANCODE_A, 'A', 0x1E, false}, {SDL_SCANCODE_S, 'S', 0x1F, false},
    {SDL_SCANCODE_D, 'D', 0x20, false}, {SDL_SCANCODE_F, 'F', 0x21, false}, {SDL_SCANCODE_G, 'G', 0x22, false},
    {SDL_SCANCODE_H, 'H', 0x23, false}, {SDL_SCANCODE_J, 'J', 0x24, false}, {SDL_SCANCODE_K, 'K', 0x25, false},
    {SDL_SCANCODE_L, 'L', 0x26, false}, {SDL_SCANCODE_Z, 'Z', 0x2C, false}, {SDL_SCANCODE_X, 'X', 0x2D, false},
    {SDL_SCANCODE_C, 'C', 0x2E, false}, {SDL_SCANCODE_V, 'V', 0x2F, false}, {SDL_SCANCODE_B, 'B', 0x30, false},
    {SDL_SCANCODE_N, 'N', 0x31, false}, {SDL_SCANCODE_M, 'M', 0x32, false},
    // Editing and whitespace.
    {SDL_SCANCODE_RETURN, 0x0D, 0x1C, false}, {SDL_SCANCODE_ESCAPE, 0x1B, 0x01, false},
    {SDL_SCANCODE_BACKSPACE, 0x08, 0x0E, false}, {SDL_SCANCODE_TAB, 0x09, 0x0F, false},
    {SDL_SCANCODE_SPACE, 0x20, 0x39, false}, {SDL_SCANCODE_CAPSLOCK, 0x14, 0x3A, false},
    // Punctuation (the OEM keys of a US layout).
    {SDL_SCANCODE_MINUS, 0xBD, 0x0C, false}, {SDL_SCANCODE_EQUALS, 0xBB, 0x0D, false},
    {SDL_SCANCODE_LEFTBRACKET, 0xDB, 0x1A, false}, {SDL_SCANCODE_RIGHTBRACKET, 0xDD, 0x1B, false},
    {SDL_SCANCODE_SEMICOLON, 0xBA, 0x27, false}, {SDL_SCANCODE_APOSTROPHE, 0xDE, 0x28, false},
    {SDL_SCANCODE_GRAVE, 0xC0, 0x29, false}, {SDL_SCANCODE_BACKSLASH, 0xDC, 0x2B, false},
    {SDL_SCANCODE_COMMA, 0xBC, 0x33, false}, {SDL_SCANCODE_PERIOD, 0xBE, 0x34, false},
    {SDL_SCANCODE_SLASH, 0xBF, 0x35, false},
    // The cursor block: extended keys.
    {SDL_SCANCODE_UP, 0x26, 0x48, true}, {SDL_SCANCODE_DOWN, 0x28, 0x50, true},
    {SDL_SCANCODE_LEFT, 0x25, 0x4B, true}, {SDL_SCANCODE_RIGHT, 0x27, 0x4D, true},
    {SDL_SCANCODE_INSERT, 0x2D, 0x52, true}, {SDL_SCANCODE_DELETE, 0x2E, 0x53, true},
    {SDL_SCANCODE_HOME, 0x24, 0x47, true}, {SDL_SCANCODE_END, 0x23, 0x4F, true},
    {SDL_SCANCODE_PAGEUP, 0x21, 0x49, true}, {SDL_SCANCODE_PAGEDOWN, 0x22, 0x51, true},
    // Modifiers: Windows sends the generic codes in key messages.
    {SDL_SCANCODE_LSHIFT, 0x10, 0x2A, false}, {SDL_SCANCODE_RSHIFT, 0x10, 0x36, false},
    {SDL_SCANCODE_LCTRL, 0x11, 0x1D, false}, {SDL_SCANCODE_RCTRL, 0x11, 0x1D, true},
    {SDL_SCANCODE_LALT, 0x12, 0x38, false}, {SDL_SCANCODE_RALT, 0x12, 0x38, true},
    // Function keys (the preview keeps its own, previewKeys, from the plug-in).
    {SDL_SCANCODE_F1, 0x70, 0x3B, false}, {SDL_SCANCODE_F2, 0x71, 0x3C, false}, {SDL_SCANCODE_F3, 0x72, 0x3D, false},
    {SDL_SCANCODE_F4, 0x73, 0x3E, false}, {SDL_SCANCODE_F5, 0x74, 0x3F, false}, {SDL_SCANCODE_F6, 0x75, 0x40, false},
    {SDL_SCANCODE_F7, 0x76, 0x41, false}, {SDL_SCANCODE_F8, 0x77, 0x42, false}, {SDL_SCANCODE_F9, 0x78, 0x43, false},
    {SDL_SCANCODE_F10, 0x79, 0x44, false}, {SDL_SCANCODE_F11, 0x7A, 0x57, false}, {SDL_SCANCODE_F12, 0x7B, 0x58, false},
};
// The count is written by hand, so adding or losing a row stops the compile until the number is
// changed on purpose. It does not notice a key entered twice; the lookup would then use the
// earlier row.
static_assert(std::size(KeyTable) == 98, "every key row above");

// One controller button and the control number it holds. The number 0 must stay out of the table,
// because padControlFor returns it for a button without a row.
struct PadRow {
    SDL_GameControllerButton button;
    int control;
};

// The pad controls of input group 2 the menu reads.
constexpr PadRow PadTable[] = {
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 205}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 206},
    {SDL_CONTROLLER_BUTTON_A, 223},            {SDL_CONTROLLER_BUTTON_B, 225},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, 232},      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 233},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 189},    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 190},
};
// Has to change along with the table when another button is added.
static_assert(std::size(PadTable) == 8, "the eight buttons the menu reads");

// The order of the rows is the order in which previewKeys hands them out, so moving a row moves
// its line in the legend. Each legend text spells out its key's name by hand: giving an action
// another key means changing both the scan code and the text.
constexpr PreviewKey PreviewKeyTable[] = {
    {SDL_SCANCODE_F1, PreviewAction::Legend, "F1  keys and world state on / off"},
    {SDL_SCANCODE_F2, PreviewAction::Waypoint, "F2  waypoint set / cleared"},
    {SDL_SCANCODE_F3, PreviewAction::Vehicle, "F3  character into / out of a vehicle"},
    {SDL_SCANCODE_F4, PreviewAction::Aim, "F4  aim at the nearest ped, vehicle or object / stop"},
    {SDL_SCANCODE_F5, PreviewAction::PauseMenu, "F5  pause menu on / off"},
    {SDL_SCANCODE_F6, PreviewAction::Pistol, "F6  pistol in hand / unarmed"},
    {SDL_SCANCODE_F7, PreviewAction::Fire, "F7  fire (the gravity gun throws)"},
    {SDL_SCANCODE_F8, PreviewAction::Switch, "F8  character switch (the old one stays behind)"},
    {SDL_SCANCODE_F9, PreviewAction::FreshGame, "F9  a fresh game, without your input replayed"},
};
// Guards the number of rows, not their content: a new PreviewAction needs its own row here before
// any key can trigger it.
static_assert(std::size(PreviewKeyTable) == 9, "the legend, seven world actions and the fresh game");

}  // namespace

// The span refers to the table itself, which lives as long as the program, so callers may keep it.
std::span<const PreviewKey> previewKeys() { return PreviewKeyTable; }

// The pointer leads into the constant table and stays valid; the caller must not free it. F5 gives
// the pause menu's row, while F10 has no row and gives null.
const PreviewKey* previewKeyFor(SDL_Scancode key) {
    for (const PreviewKey& row : PreviewKeyTable)
        if (row.key == key) return &row;
    return nullptr;
}

// Writes to out only when a row is found, so after false the caller's value is as it was. The
// right Ctrl key gives vk 0x11, scan code 0x1D and extended true; the left one differs only in the
// flag. F1 to F9 are translated like other keys, with no check for the preview's own use of them.
bool windowsKeyFor(SDL_Scancode key, WindowsKey& out) {
    for (const KeyRow& row : KeyTable)
        if (row.key == key) {
            out = {row.vk, row.scanCode, row.extended};
            return true;
        }
    return false;
}

// Button A gives 223. A button outside the table, such as Start, gives 0, which callers must treat
// as no control and not as a control number.
int padControlFor(SDL_GameControllerButton button) {
    for (const PadRow& row : PadTable)
        if (row.button == button) return row.control;
    return 0;
}

}  // namespace preview
