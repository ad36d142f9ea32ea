// The keyboard and the pad as the game's host sees them.
//
// Keys are read by KeyboardEvent.code, which names where a key is, not what
// the layout or Num Lock make of it: the numeric keypad always sends its
// VK_NUMPAD codes, as Windows does with Num Lock on. Each entry is
// [virtual-key code, scan code (PC set 1), extended]; the table is the
// preview's (tools/menu-preview/keys.cpp), by the browser's names.
const table = {
  Numpad0: [0x60, 0x52], Numpad1: [0x61, 0x4f], Numpad2: [0x62, 0x50], Numpad3: [0x63, 0x51],
  Numpad4: [0x64, 0x4b], Numpad5: [0x65, 0x4c], Numpad6: [0x66, 0x4d], Numpad7: [0x67, 0x47],
  Numpad8: [0x68, 0x48], Numpad9: [0x69, 0x49], NumpadMultiply: [0x6a, 0x37], NumpadAdd: [0x6b, 0x4e],
  NumpadSubtract: [0x6d, 0x4a], NumpadDecimal: [0x6e, 0x53], NumpadDivide: [0x6f, 0x35, true],
  NumpadEnter: [0x0d, 0x1c, true], NumLock: [0x90, 0x45, true],
  Digit1: [0x31, 0x02], Digit2: [0x32, 0x03], Digit3: [0x33, 0x04], Digit4: [0x34, 0x05], Digit5: [0x35, 0x06],
  Digit6: [0x36, 0x07], Digit7: [0x37, 0x08], Digit8: [0x38, 0x09], Digit9: [0x39, 0x0a], Digit0: [0x30, 0x0b],
  Enter: [0x0d, 0x1c], Escape: [0x1b, 0x01], Backspace: [0x08, 0x0e], Tab: [0x09, 0x0f], Space: [0x20, 0x39],
  CapsLock: [0x14, 0x3a],
  Minus: [0xbd, 0x0c], Equal: [0xbb, 0x0d], BracketLeft: [0xdb, 0x1a], BracketRight: [0xdd, 0x1b],
  Semicolon: [0xba, 0x27], Quote: [0xde, 0x28], Backquote: [0xc0, 0x29], Backslash: [0xdc, 0x2b],
  Comma: [0xbc, 0x33], Period: [0xbe, 0x34], Slash: [0xbf, 0x35],
  ArrowUp: [0x26, 0x48, true], ArrowDown: [0x28, 0x50, true], ArrowLeft: [0x25, 0x4b, true],
  ArrowRight: [0x27, 0x4d, true], Insert: [0x2d, 0x52, true], Delete: [0x2e, 0x53, true],
  Home: [0x24, 0x47, true], End: [0x23, 0x4f, true], PageUp: [0x21, 0x49, true], PageDown: [0x22, 0x51, true],
  ShiftLeft: [0x10, 0x2a], ShiftRight: [0x10, 0x36], ControlLeft: [0x11, 0x1d], ControlRight: [0x11, 0x1d, true],
  AltLeft: [0x12, 0x38], AltRight: [0x12, 0x38, true],
  F11: [0x7a, 0x57], F12: [0x7b, 0x58],
};
// The letters: virtual-key code is the capital's, scan codes as on a PC keyboard.
const letterScans = { Q: 0x10, W: 0x11, E: 0x12, R: 0x13, T: 0x14, Y: 0x15, U: 0x16, I: 0x17, O: 0x18, P: 0x19,
  A: 0x1e, S: 0x1f, D: 0x20, F: 0x21, G: 0x22, H: 0x23, J: 0x24, K: 0x25, L: 0x26, Z: 0x2c, X: 0x2d, C: 0x2e,
  V: 0x2f, B: 0x30, N: 0x31, M: 0x32 };
for (const [letter, scan] of Object.entries(letterScans)) table[`Key${letter}`] = [letter.charCodeAt(0), scan];

// The Windows key message fields for a KeyboardEvent.code, or null for a
// key the host has no code for here.
export function windowsKey(code) {
  const row = table[code];
  return row ? { vk: row[0], scanCode: row[1], extended: row[2] === true } : null;
}

// The page's own keys: they act on the page or the world and never reach
// the plug-in (the preview's F1 to F9, and F10 for the page's figures).
// `action` is the world action's number in the module (sim::WorldAction).
export const pageKeys = [
  { code: "F1", what: "legend", legend: "keys and pad buttons on / off" },
  { code: "F2", action: 0, button: "Waypoint", legend: "waypoint set / cleared" },
  { code: "F3", action: 1, button: "Vehicle", legend: "character into / out of a vehicle" },
  { code: "F4", action: 2, button: "Aim", legend: "aim at the nearest ped, vehicle or object / stop" },
  { code: "F5", action: 3, button: "Pause menu", legend: "the game's pause menu on / off" },
  { code: "F6", action: 4, button: "Pistol", legend: "pistol in hand / unarmed" },
  { code: "F7", action: 5, button: "Fire", legend: "fire (with \"Gravity Gun\" on: F6, F4, then F7 throws)" },
  { code: "F8", action: 6, button: "Switch character", legend: "character switch (the old one stays behind)" },
  { code: "F9", what: "fresh", button: "Fresh game", legend: "a fresh game (the page loads again)" },
  { code: "F10", what: "figures", legend: "the page's figures (frame and paint times) on / off" },
];

// The game pad's buttons in the standard mapping of the Gamepad API, as the
// game's pad controls of input group 2 the menu reads.
export const padControls = [
  { button: 4, control: 205, name: "left shoulder" }, { button: 5, control: 206, name: "right shoulder" },
  { button: 0, control: 223, name: "A" }, { button: 1, control: 225, name: "B" },
  { button: 12, control: 232, name: "d-pad up" }, { button: 13, control: 233, name: "d-pad down" },
  { button: 14, control: 189, name: "d-pad left" }, { button: 15, control: 190, name: "d-pad right" },
];
