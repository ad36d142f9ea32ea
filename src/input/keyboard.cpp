#include "input/keyboard.h"

#include "host/host.h"
#include "input/typed_keys.h"

KeyState KeyStateTable[KeyCount];

namespace {
constexpr std::uint32_t ReleaseSeenForMs = 100;
constexpr auto Relaxed = std::memory_order_relaxed;
constexpr auto InOrder = std::memory_order_seq_cst;
constexpr std::uint64_t WithAltBit = KeyState::WithAltBit;
constexpr std::uint64_t WasDownBit = KeyState::WasDownBit;
constexpr std::uint64_t IsUpBit = KeyState::IsUpBit;
constexpr std::uint64_t FramePendingBit = KeyState::FramePendingBit;
constexpr int CountShift = KeyState::CountShift;
constexpr std::uint64_t CountMask = KeyState::CountMask;
constexpr int FrameShift = KeyState::FrameShift;
constexpr std::uint32_t FrameMask = KeyState::FrameMask;
// The bits that say which message a word holds; the frame stamp and its
// pending bit only say when it came.
constexpr std::uint64_t MessageBits = (std::uint64_t{1} << FrameShift) - 1 - FramePendingBit;
// The stamp keeps 21 bits of the frame count, so it repeats after 2^21
// frames. Frames take a millisecond at the least, so a release stamped
// that many frames ago is at least this old, and the frame rule leaves it
// alone (the rule then covers frames of up to 35 minutes).
constexpr std::uint32_t FrameStampSpanMs = FrameMask + 1;

std::uint64_t frameStamp(std::uint32_t frame) { return static_cast<std::uint64_t>(frame & FrameMask) << FrameShift; }

// A release that arrived in this frame of the script or in the one before
// it: no earlier frame can have read it, so this is the first frame after
// it (or the one it arrived in). A message still pending its stamp is being
// recorded right now.
bool arrivedSinceThePreviousFrameBegan(std::uint64_t word, std::uint32_t elapsedMs) {
    if ((word & FramePendingBit) != 0) return true;
    const std::uint32_t stamp = static_cast<std::uint32_t>(word >> FrameShift);
    const std::uint32_t framesSince = (scriptFrames.load(Relaxed) - stamp) & FrameMask;
    return framesSince <= 1 && elapsedMs < FrameStampSpanMs;
}
}  // namespace

// Only the host's keyboard thread writes messages, so reading the count and
// storing the next word cannot lose another message; the script's clearing
// in between only resets the count.
//
// The message is stored first and stamped with the script's frame after.
// The frame count read after the store is at least that of the frame
// running when the store was made, and a frame that begins after that read
// sees the stored message (the store, the read, the script's count store
// and its key reads are all sequentially consistent). So the first frame
// that begins after the store finds a stamp of its own frame or of the one
// before, and the frame rule of isKeyJustUp reads the release there however
// long ago it came; until the stamp is in, the message reads as just
// arrived. A frame that begins between the store and the read gets the
// message stamped with its own number: if it does not ask for the key, the
// next frame may still read it, one frame late. It is never lost.
void onKeyboardMessage(std::uint32_t key, std::uint16_t, std::uint8_t, int, int isWithAlt, int wasDownBefore,
                       int isUpNow) {
    if (key >= KeyCount) return;
    std::atomic<std::uint64_t>& entry = KeyStateTable[key].word;
    const std::uint64_t count = ((entry.load(Relaxed) >> CountShift) & CountMask) % CountMask + 1;
    std::uint64_t message = (count << CountShift) | hostTickCount();
    if (isWithAlt != 0) message |= WithAltBit;
    if (wasDownBefore != 0) message |= WasDownBit;
    if (isUpNow != 0) message |= IsUpBit;
    std::uint64_t stored = message | FramePendingBit;
    entry.store(stored, InOrder);
    const std::uint32_t frame = scriptFrames.load(InOrder);
    // Fails only when the script has cleared the message meanwhile.
    entry.compare_exchange_strong(stored, message | frameStamp(frame), InOrder, Relaxed);
    if (isTypedKeyMessage(key, isUpNow != 0, wasDownBefore != 0)) typedKeyQueue.push(static_cast<std::uint8_t>(key));
}

bool isKeyJustUp(std::uint32_t key) {
    std::atomic<std::uint64_t>& entry = KeyStateTable[key].word;
    // The clock is read after the entry, as in isKeyDown, so that now is
    // never earlier than the message it judges; and only for a release.
    const std::uint64_t tested = entry.load(InOrder);
    const KeyMessage m = KeyState::decode(tested);
    if (m.isUpNow == 0) return false;
    const std::uint32_t elapsed = hostTickCount() - m.time;
    if (!(elapsed < ReleaseSeenForMs) && !arrivedSinceThePreviousFrameBegan(tested, elapsed)) return false;
    // Clears only the release just tested: when the handler has recorded a
    // newer message meanwhile, the exchange fails and that message stays;
    // when it has only stamped the tested one with its frame, that is cleared.
    std::uint64_t seen = tested;
    while (!entry.compare_exchange_strong(seen, 0, InOrder, InOrder))
        if ((seen & MessageBits) != (tested & MessageBits)) break;
    return true;
}
