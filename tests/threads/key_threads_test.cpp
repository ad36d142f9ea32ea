// The keyboard handler and the script's key queries on two threads, as the
// host runs them: the handler on the host's keyboard thread, isKeyJustUp and
// isKeyDown on the script. In each round a release is read and cleared by
// isKeyJustUp while the handler records the next press; whichever comes
// first, the press must stay in the table (a clear that wiped it would leave
// the key reading as not held until the next repeat message). Run under
// ThreadSanitizer by the tsan preset, and in the ordinary builds too.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/host.h"
#include "input/keyboard.h"

namespace {

constexpr std::uint32_t Key = 0x66;  // VK_NUMPAD6
constexpr int Rounds = 1'000'000;

void release() { onKeyboardMessage(Key, 1, 0, 0, 0, 1, 1); }
void press() { onKeyboardMessage(Key, 1, 0, 0, 0, 1, 0); }

// Spins a while, then gives the core away: on a machine with fewer free
// cores than threads the other side needs it.
void waitFor(const std::atomic<int>& value, int wanted) {
    for (int spins = 0; value.load(std::memory_order_acquire) != wanted; ++spins)
        if (spins > 2000) std::this_thread::yield();
}

TEST(KeyThreads, APressDuringTheClearingOfAReleaseIsNeverLost) {
    sim::Host host;  // answers GetTickCount; the tick count stays put, so both threads only read it
    for (KeyState& k : KeyStateTable) k.word = 0;

    std::atomic<int> released{-1}, queried{-1};
    int releasesSeen = 0;
    std::thread script([&] {
        for (int round = 0; round < Rounds; ++round) {
            waitFor(released, round);
            releasesSeen += isKeyJustUp(Key) ? 1 : 0;
            queried.store(round, std::memory_order_release);
        }
    });

    int lost = 0;
    for (int round = 0; round < Rounds; ++round) {
        release();
        released.store(round, std::memory_order_release);
        press();  // races the script's test and clear of the release
        waitFor(queried, round);
        if (!isKeyDown(Key)) ++lost;
    }
    script.join();
    EXPECT_EQ(lost, 0) << "presses lost in " << Rounds << " rounds";
    // The release is seen unless the press overtook it: then the clear must not happen at all.
    EXPECT_GT(releasesSeen, 0);
}

}  // namespace
