#include "input/keyboard.h"

#include "host/host.h"

KeyState KeyStateTable[KeyCount];

namespace {
constexpr std::uint32_t ReleaseSeenForMs = 100;
constexpr auto Relaxed = std::memory_order_relaxed;
constexpr std::uint64_t WithAltBit = KeyState::WithAltBit;
constexpr std::uint64_t WasDownBit = KeyState::WasDownBit;
constexpr std::uint64_t IsUpBit = KeyState::IsUpBit;
constexpr int CountShift = KeyState::CountShift;
}  // namespace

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

bool isKeyJustUp(std::uint32_t key) {
    std::atomic<std::uint64_t>& entry = KeyStateTable[key].word;
    std::uint64_t tested = entry.load(Relaxed);
    const KeyMessage m = KeyState::decode(tested);
    // The clock is read after the entry, as in isKeyDown, so that now is
    // never earlier than the message it judges.
    if (!(hostTickCount() - m.time < ReleaseSeenForMs)) return false;
    if (m.isUpNow == 0) return false;
    // Clears only the release just tested: when the handler has recorded a
    // newer message meanwhile, the exchange fails and that message stays.
    entry.compare_exchange_strong(tested, 0, Relaxed, Relaxed);
    return true;
}
