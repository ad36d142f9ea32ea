#include "input/keyboard.h"

#include "host/host.h"

KeyState KeyStateTable[KeyCount];

namespace {
constexpr std::uint32_t HeldForMs = 5000;
constexpr std::uint32_t ReleaseSeenForMs = 100;
constexpr auto Relaxed = std::memory_order_relaxed;
}  // namespace

void onKeyboardMessage(std::uint32_t key, std::uint16_t, std::uint8_t, int, int isWithAlt, int wasDownBefore,
                       int isUpNow) {
    if (key >= KeyCount) return;
    KeyState& entry = KeyStateTable[key];
    entry.time.store(hostTickCount(), Relaxed);
    entry.withAlt.store(static_cast<std::uint32_t>(isWithAlt), Relaxed);
    entry.wasDownBefore.store(static_cast<std::uint32_t>(wasDownBefore), Relaxed);
    entry.isUpNow.store(static_cast<std::uint32_t>(isUpNow), Relaxed);
}

bool isKeyDown(std::uint32_t key) {
    const KeyState& entry = KeyStateTable[key];
    const std::uint32_t time = entry.time.load(Relaxed);
    // A zeroed entry (never written, or cleared by isKeyJustUp) heard no
    // press. Without this test it would read as held while the tick count is
    // below 5000, which it is again for 5 s each time GetTickCount wraps:
    // the open combination would then open the menu by itself.
    if (time == 0) return false;
    return hostTickCount() < time + HeldForMs && entry.isUpNow.load(Relaxed) == 0;
}

bool isKeyJustUp(std::uint32_t key) {
    KeyState& entry = KeyStateTable[key];
    const std::uint32_t now = hostTickCount();
    if (!(now < entry.time.load(Relaxed) + ReleaseSeenForMs)) return false;
    if (entry.isUpNow.load(Relaxed) == 0) return false;
    entry.time.store(0, Relaxed);
    entry.withAlt.store(0, Relaxed);
    entry.wasDownBefore.store(0, Relaxed);
    entry.isUpNow.store(0, Relaxed);
    return true;
}
