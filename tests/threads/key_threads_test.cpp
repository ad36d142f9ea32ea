// The keyboard handler and the script's key queries on two threads, as the
// host runs them: the handler on the host's keyboard thread, isKeyJustUp,
// isKeyDown and the start of each frame (beginScriptFrame, as hostWait does
// when the script resumes) on the script. Run under ThreadSanitizer by the
// tsan preset, and in the ordinary builds too.
//
// In the first test a release is read and cleared by isKeyJustUp while the
// handler records the next press; whichever comes first, the press must stay
// in the table (a clear that wiped it would leave the key reading as not held
// until the next repeat message). In the second, the handler records a
// release while the script begins a frame and asks for it: whichever comes
// first, the release must be read exactly once, on that frame or the next,
// however much later the next frame comes, and never on the one after.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "core/host.h"
#include "host/host.h"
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

TEST(KeyThreads, AReleaseRecordedWhileAFrameBeginsIsReadOnceOnThatFrameOrTheNext) {
    constexpr int FrameRounds = 200'000;
    sim::Host host;  // the tick count moves only while the script thread waits for its next step
    for (KeyState& k : KeyStateTable) k.word = 0;

    std::atomic<int> step{-1}, done{-1};
    int readOnItsFrame = 0, readOnTheNext = 0, readTwice = 0, readLate = 0, lost = 0;
    std::thread script([&] {
        for (int round = 0; round < FrameRounds; ++round) {
            bool read[3] = {};
            for (int frame = 0; frame < 3; ++frame) {
                waitFor(step, 3 * round + frame);
                beginScriptFrame();
                read[frame] = isKeyJustUp(Key);
                done.store(3 * round + frame, std::memory_order_release);
            }
            readOnItsFrame += read[0];
            readOnTheNext += read[1] && !read[0];
            readTwice += read[0] && read[1];
            readLate += read[2];
            lost += !read[0] && !read[1];
        }
    });

    for (int round = 0; round < FrameRounds; ++round) {
        step.store(3 * round, std::memory_order_release);
        release();  // races the beginning of the frame and its query
        waitFor(done, 3 * round);
        for (int frame = 1; frame < 3; ++frame) {
            host.tickCount += 1000;  // each later frame a second on: the 100 ms are long past
            step.store(3 * round + frame, std::memory_order_release);
            waitFor(done, 3 * round + frame);
        }
    }
    script.join();
    EXPECT_EQ(lost, 0) << "releases never read in " << FrameRounds << " rounds";
    EXPECT_EQ(readTwice, 0);
    EXPECT_EQ(readLate, 0) << "read on the second frame after the one they came in";
    EXPECT_GT(readOnItsFrame, 0);
    std::printf("read on the frame they came in: %d, on the next: %d\n", readOnItsFrame, readOnTheNext);
}

}  // namespace
