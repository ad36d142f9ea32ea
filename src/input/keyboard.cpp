#include "input/keyboard.h"

#include "host/host.h"

KeyState KeyStateTable[KeyCount];

namespace {
constexpr std::uint32_t HeldForMs = 5000;
constexpr std::uint32_t ReleaseSeenForMs = 100;
constexpr auto Relaxed = std::memory_order_relaxed;

constexpr std::uint64_t WithAltBit = std::uint64_t{1} << 32;
constexpr std::uint64_t WasDownBit = std::uint64_t{1} << 33;
constexpr std::uint64_t IsUpBit = std::uint64_t{1} << 34;
constexpr int CountShift = 35;

KeyMessage decode(std::uint64_t word) {
    return KeyMessage{static_cast<std::uint32_t>(word), (word & WithAltBit) != 0 ? 1u : 0u,
                      (word & WasDownBit) != 0 ? 1u : 0u, (word & IsUpBit) != 0 ? 1u : 0u};
}
}  // namespace

KeyMessage KeyState::load() const { return decode(word.load(Relaxed)); }

// Only the host's keyboard thread writes messages, so reading the count and
// storing the next word cannot lose another message; the script's clearing
// in between only resets the count.
void onKeyboardMessage(std::uint32_t key, std::uint16_t, std::uint8_t, int, int isWithAlt, int wasDownBefore,
                       int isUpNow) {
    if (key >= KeyCount) return;
    std::atomic<std::uint64_t>& entry = KeyStateTable[key].word;
    const std::uint64_t count = (entry.load(Relaxed) >> CountShift) + 1;
    std::uint64_t word = (count << CountShift) | hostTickCount();
    if (isWithAlt != 0) word |= WithAltBit;
    if (wasDownBefore != 0) word |= WasDownBit;
    if (isUpNow != 0) word |= IsUpBit;
    entry.store(word, Relaxed);
}

bool isKeyDown(std::uint32_t key) {
    const KeyMessage m = KeyStateTable[key].load();
    // A zeroed entry (never written, or cleared by isKeyJustUp) heard no
    // press. Without this test it would read as held while the tick count is
    // below 5000, which it is again for 5 s each time GetTickCount wraps:
    // the open combination would then open the menu by itself.
    if (m.time == 0) return false;
    return hostTickCount() - m.time < HeldForMs && m.isUpNow == 0;
}

bool isKeyJustUp(std::uint32_t key) {
    std::atomic<std::uint64_t>& entry = KeyStateTable[key].word;
    const std::uint32_t now = hostTickCount();
    std::uint64_t tested = entry.load(Relaxed);
    const KeyMessage m = decode(tested);
    if (!(now - m.time < ReleaseSeenForMs)) return false;
    if (m.isUpNow == 0) return false;
    // Clears only the release just tested: when the handler has recorded a
    // newer message meanwhile, the exchange fails and that message stays.
    entry.compare_exchange_strong(tested, 0, Relaxed, Relaxed);
    return true;
}
