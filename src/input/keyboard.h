// The keyboard state table: what the host's keyboard messages left for each
// key, and the two queries the menu and the typed entry ask of it.
//
// onKeyboardMessage runs on the host's keyboard path; everything else on the
// script. The table is the only state the two share. Nothing is locked:
// each field is a relaxed 32-bit atomic, written and read one at a time, the
// handler writing `time` before the flags. The handler never acts on a key.
//
//   query        true when (tick = GetTickCount now, sums in 32-bit unsigned)
//   isKeyDown    tick < time + 5000 and the last message was a press;
//                never for a zeroed entry (time 0: no message since load or
//                since isKeyJustUp cleared it)
//   isKeyJustUp  tick < time + 100 and the last message was a release;
//                a true answer clears the key's entry, so it is seen once
#pragma once

#include <atomic>
#include <cstdint>

struct KeyState {
    std::atomic<std::uint32_t> time;           // tick count when the last message arrived
    std::atomic<std::uint32_t> withAlt;        // the message's Alt flag (recorded, never read)
    std::atomic<std::uint32_t> wasDownBefore;  // the message's was-down flag (recorded, never read)
    std::atomic<std::uint32_t> isUpNow;        // non-zero for a release, 0 for a press
};

inline constexpr std::uint32_t KeyCount = 255;  // virtual-key codes 0 to 254

extern KeyState KeyStateTable[KeyCount];

// The keyboard handler registered with the host. Codes of 255 and above are ignored.
void onKeyboardMessage(std::uint32_t key, std::uint16_t repeats, std::uint8_t scanCode, int isExtended,
                       int isWithAlt, int wasDownBefore, int isUpNow);

// Callers pass constant codes below 255; the queries do not check them.
bool isKeyDown(std::uint32_t key);
bool isKeyJustUp(std::uint32_t key);

// The Windows virtual-key codes the menu reads.
inline constexpr std::uint32_t VK_BACK = 8;
inline constexpr std::uint32_t VK_RETURN = 13;
inline constexpr std::uint32_t VK_ESCAPE = 27;
inline constexpr std::uint32_t VK_SPACE = 32;
inline constexpr std::uint32_t VK_NUMPAD0 = 96;
inline constexpr std::uint32_t VK_NUMPAD2 = 98;
inline constexpr std::uint32_t VK_NUMPAD4 = 100;
inline constexpr std::uint32_t VK_NUMPAD5 = 101;
inline constexpr std::uint32_t VK_NUMPAD6 = 102;
inline constexpr std::uint32_t VK_NUMPAD8 = 104;
