// The keyboard state table: what the host's keyboard messages left for each
// key, and the two queries the menu and the typed entry (Enter held) ask of it.
//
// onKeyboardMessage runs on the host's keyboard thread; everything else on
// the script. The table is the only state the two share, besides the
// script's frame count the handler reads (host/host.h) and the queue of
// typed keys it fills for the typed entry (input/typed_keys.h, which says
// how the two threads share it). Nothing is locked:
// each key's entry is one 64-bit atomic word holding the whole last
// message, so the handler writes a message in one store (and stamps it with
// the frame it came in by a compare-and-swap after) and readers see a
// message whole. isKeyJustUp clears an entry with a compare-and-swap against
// the word it tested, so a message that arrives between its test and its
// clearing is kept, not wiped. The handler never acts on a key.
//
//   query        true when (tick = GetTickCount now, elapsed time tick - time
//                in 32-bit unsigned arithmetic, so right across the wrap)
//   isKeyDown    tick - time < 5000 and the last message was a press;
//                never for a zeroed entry (time 0: no message since load or
//                since isKeyJustUp cleared it)
//   isKeyJustUp  the last message was a release, and either tick - time <
//                100, or it arrived since the script's previous frame began
//                (in that frame or in this one: this is the first frame
//                after it), however long ago that was; a true answer clears
//                the key's entry, so it is seen once
//
// A release is thus seen on the first frame after it even when a frame
// takes longer than 100 ms (a loading hitch, a slow machine), and never on
// a later frame than the 100 ms allow: with frames shorter than 100 ms
// (more than 10 a second) the frame rule adds nothing to the 100 ms.
#pragma once

#include <atomic>
#include <cstdint>

#include "host/host.h"

// One key's last message as the handler recorded it.
struct KeyMessage {
    std::uint32_t time;           // tick count when the message arrived
    std::uint32_t withAlt;        // the message's Alt flag (recorded, never read)
    std::uint32_t wasDownBefore;  // the message's was-down flag (recorded, never read)
    std::uint32_t isUpNow;        // 1 for a release, 0 for a press
};

// The entry packs the message into one word:
//
//   bits    field
//   0-31    time
//   32      withAlt
//   33      wasDownBefore
//   34      isUpNow
//   35      frame pending: the handler has stored the message and not yet
//           stamped it with its frame
//   36-42   a count of the key's messages (1 to 127), so that two messages
//           alike in every field still differ and the clearing
//           compare-and-swap never mistakes a newer one for the one it tested
//   43-63   the script's frame the message arrived in (scriptFrames, its low
//           21 bits)
//
// A zero word is an entry with no message.
struct KeyState {
    static constexpr std::uint64_t WithAltBit = std::uint64_t{1} << 32;
    static constexpr std::uint64_t WasDownBit = std::uint64_t{1} << 33;
    static constexpr std::uint64_t IsUpBit = std::uint64_t{1} << 34;
    static constexpr std::uint64_t FramePendingBit = std::uint64_t{1} << 35;
    static constexpr int CountShift = 36;
    static constexpr std::uint64_t CountMask = 0x7F;
    static constexpr int FrameShift = 43;
    static constexpr std::uint32_t FrameMask = (std::uint32_t{1} << 21) - 1;

    std::atomic<std::uint64_t> word;

    static KeyMessage decode(std::uint64_t w) {
        return KeyMessage{static_cast<std::uint32_t>(w), (w & WithAltBit) != 0 ? 1u : 0u,
                          (w & WasDownBit) != 0 ? 1u : 0u, (w & IsUpBit) != 0 ? 1u : 0u};
    }
    KeyMessage load() const { return decode(word.load(std::memory_order_relaxed)); }
};

inline constexpr std::uint32_t KeyCount = 255;  // virtual-key codes 0 to 254

extern KeyState KeyStateTable[KeyCount];

// The keyboard handler registered with the host. Codes of 255 and above are ignored.
void onKeyboardMessage(std::uint32_t key, std::uint16_t repeats, std::uint8_t scanCode, int isExtended,
                       int isWithAlt, int wasDownBefore, int isUpNow);

// Callers pass constant codes below 255; the queries do not check them.
// isKeyDown is inline: the closed menu's open test asks it every frame.
inline bool isKeyDown(std::uint32_t key) {
    const KeyMessage m = KeyStateTable[key].load();
    // A zeroed entry (never written, or cleared by isKeyJustUp) heard no
    // press. Without this test it would read as held while the tick count is
    // below 5000, which it is again for 5 s each time GetTickCount wraps:
    // the open combination would then open the menu by itself.
    if (m.time == 0) return false;
    constexpr std::uint32_t HeldForMs = 5000;
    return m.isUpNow == 0 && hostTickCount() - m.time < HeldForMs;
}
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
