// The keyboard handler and the script's key queries on two threads, as the
// host runs them: the handler on the host's keyboard thread, isKeyJustUp,
// isKeyDown and the start of each frame (beginScriptFrame, as hostWait does
// when the script resumes) on the script. The test stands in for the host
// binding: it answers the tick count itself and keeps the script's frame
// count, so it builds from the key table alone. Run under ThreadSanitizer by
// the tsan preset, and in the ordinary builds too.
//
// In the first test a release is read and cleared by isKeyJustUp while the
// handler records the next message. Each round puts that message at one
// place of isKeyJustUp: before it reads the key's entry, between that read
// and the clearing, or after the clearing. The place in between is reached
// through the clock: isKeyJustUp reads the tick count after the entry and
// before it clears it, so the script's thread can wait there while the
// keyboard thread records the message. Whichever place, the newer message
// must stay in the table (a clear that wiped it would leave a pressed key
// reading as not held until the next repeat message).
//
// In the second, the handler records a release while the script begins a
// frame and asks for it: whichever comes first, the release must be read
// exactly once, on that frame or the next, however much later the next frame
// comes, and never on the one after.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <optional>
#include <thread>

#include "host/host.h"
#include "input/keyboard.h"

namespace {

constexpr std::uint32_t Key = 0x66;  // VK_NUMPAD6
constexpr int Rounds = 1000;

// What the tick count answers. Only the main thread moves it, while the
// other threads wait for it.
std::uint32_t tickNow = 100000;

// The host's keyboard thread: records each message the script's thread hands
// it, one at a time, and says when it has. Stopped by a flag under its mutex,
// not by a stop token: a condition variable's wait for a stop token
// registers a stop callback, whose end in GCC 12's library waits on a
// semaphore built on std::atomic's wait, which can lose its wake-up.
class KeyboardThread {
public:
    ~KeyboardThread() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }

    // Waits until the keyboard thread has recorded the message.
    void send(bool isUpNow) {
        std::unique_lock lock(mutex_);
        pending_ = isUpNow;
        changed_.notify_all();
        changed_.wait(lock, [&] { return !pending_; });
    }

private:
    void serve() {
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [&] { return stopping_ || pending_.has_value(); });
            if (stopping_) return;
            const int up = *pending_ ? 1 : 0;
            onKeyboardMessage(Key, 1, 0, 0, 0, 1, up);
            pending_.reset();
            changed_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<bool> pending_;
    bool stopping_ = false;
    std::thread thread_{[this] { serve(); }};  // last: starts after the rest is made
};

// Set by the script's thread just before a query: at its next tick count
// read, the keyboard thread records this message first.
thread_local KeyboardThread* sendOnTickRead = nullptr;
thread_local bool messageOnTickRead = false;

enum class Place { BeforeTheRead, BetweenReadAndClear, AfterTheClear };

struct Case {
    const char* what;
    Place place;
    bool isUpNow;         // the message the handler records at that place
    bool releaseSeen;     // isKeyJustUp's answer
    bool seenAgain;       // a second isKeyJustUp's answer
    bool heldAfterwards;  // isKeyDown after both
};

}  // namespace

std::uint32_t hostTickCount() {
    if (KeyboardThread* keyboard = sendOnTickRead) {
        sendOnTickRead = nullptr;
        keyboard->send(messageOnTickRead);
    }
    return tickNow;
}

// The script's frame count, which the host binding keeps (host/host.h).
std::atomic<std::uint32_t> scriptFrames{0};

namespace {

void release() { onKeyboardMessage(Key, 1, 0, 0, 0, 1, 1); }

// A number one thread sets and the other waits for. The waiter spins a
// while on it, then sleeps on a condition variable, checking the number
// under the mutex under which it is set: a change made before the sleep
// began is seen and none made during it is missed. (std::atomic's wait and
// notify lose wake-ups in GCC 12's library: both threads slept there, each
// waiting for a number the other had already stored, until the deadline
// ended the test.) The spin first: on two cores kept busy by other
// processes, a handshake of the condition variable alone waits for a turn
// of the scheduler, and three seconds held some 13,000 rounds of the second
// test instead of its 200,000; yielding instead of sleeping gave the turn to
// the other processes, some 200 rounds.
class Turn {
public:
    void announce(int now) {
        {
            std::lock_guard lock(mutex_);
            value_.store(now, std::memory_order_release);
        }
        changed_.notify_one();
    }

    // Waits until the number is `wanted` or `orStop`; false for `orStop`.
    bool waitFor(int wanted, int orStop = -3) {
        const auto arrived = [&](int now) { return now == wanted || now == orStop; };
        int now = value_.load(std::memory_order_acquire);
        for (int spins = 0; spins < 20'000 && !arrived(now); ++spins) now = value_.load(std::memory_order_acquire);
        if (!arrived(now)) {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return arrived(now = value_.load(std::memory_order_relaxed)); });
        }
        return now == wanted;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::atomic<int> value_{-1};
};

TEST(KeyThreads, APressDuringTheClearingOfAReleaseIsNeverLost) {
    for (KeyState& k : KeyStateTable) k.word = 0;
    const Case cases[] = {
        {"a press before the read", Place::BeforeTheRead, false, false, false, true},
        {"a press between the read and the clearing", Place::BetweenReadAndClear, false, true, false, true},
        {"a press after the clearing", Place::AfterTheClear, false, true, false, true},
        // The message count tells two releases alike in every other field apart.
        {"a second release between the read and the clearing", Place::BetweenReadAndClear, true, true, true, false},
    };
    KeyboardThread keyboard;
    for (int round = 0; round < Rounds; ++round) {
        for (const Case& c : cases) {
            keyboard.send(true);  // the release that isKeyJustUp reads
            if (c.place == Place::BeforeTheRead) keyboard.send(c.isUpNow);
            if (c.place == Place::BetweenReadAndClear) {
                sendOnTickRead = &keyboard;
                messageOnTickRead = c.isUpNow;
            }
            const bool seen = isKeyJustUp(Key);
            ASSERT_EQ(sendOnTickRead, nullptr) << "isKeyJustUp no longer reads the clock";
            if (c.place == Place::AfterTheClear) keyboard.send(c.isUpNow);
            const bool seenAgain = isKeyJustUp(Key);
            SCOPED_TRACE(testing::Message() << "round " << round << ", " << c.what);
            ASSERT_EQ(seen, c.releaseSeen);
            ASSERT_EQ(seenAgain, c.seenAgain) << "the newer release was wiped with the one read";
            ASSERT_EQ(isKeyDown(Key), c.heldAfterwards) << "the press was wiped with the release";
        }
    }
}

TEST(KeyThreads, AReleaseRecordedWhileAFrameBeginsIsReadOnceOnThatFrameOrTheNext) {
    // Up to 200,000 rounds, but no more than fit in three seconds once 100
    // have run. Each round is three handshakes each way: on a free pair of
    // cores a microsecond or so apiece, but on a busy machine a handshake
    // waits for a turn of the scheduler (a few milliseconds), and 200,000
    // rounds took minutes. The rule is checked in every round that runs.
    constexpr int MostRounds = 200'000, FewestRounds = 100;
    constexpr auto Budget = std::chrono::seconds(3);
    constexpr int Stop = -2;
    for (KeyState& k : KeyStateTable) k.word = 0;

    Turn step, done;
    int rounds = 0, readOnItsFrame = 0, readOnTheNext = 0, readTwice = 0, readLate = 0, lost = 0;
    std::thread script([&] {
        for (int round = 0;; ++round) {
            bool read[3] = {};
            for (int frame = 0; frame < 3; ++frame) {
                if (!step.waitFor(3 * round + frame, Stop)) return;
                beginScriptFrame();
                read[frame] = isKeyJustUp(Key);
                done.announce(3 * round + frame);
            }
            readOnItsFrame += read[0];
            readOnTheNext += read[1] && !read[0];
            readTwice += read[0] && read[1];
            readLate += read[2];
            lost += !read[0] && !read[1];
        }
    });

    const auto deadline = std::chrono::steady_clock::now() + Budget;
    for (; rounds < MostRounds && (rounds < FewestRounds || std::chrono::steady_clock::now() < deadline); ++rounds) {
        const int round = rounds;
        step.announce(3 * round);
        release();  // races the beginning of the frame and its query
        done.waitFor(3 * round);
        for (int frame = 1; frame < 3; ++frame) {
            tickNow += 1000;  // each later frame a second on: the 100 ms are long past
            step.announce(3 * round + frame);
            done.waitFor(3 * round + frame);
        }
    }
    step.announce(Stop);
    script.join();
    EXPECT_EQ(lost, 0) << "releases never read in " << rounds << " rounds";
    EXPECT_EQ(readTwice, 0);
    EXPECT_EQ(readLate, 0) << "read on the second frame after the one they came in";
    EXPECT_GT(readOnItsFrame, 0);
    std::printf("%d rounds; read on the frame they came in: %d, on the next: %d\n", rounds, readOnItsFrame,
                readOnTheNext);
}

}  // namespace
