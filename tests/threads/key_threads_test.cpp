// The keyboard handler and the script's key queries on two threads, as the
// host runs them: the handler on the host's keyboard thread, isKeyJustUp and
// isKeyDown on the script. Each round puts the handler's next message at one
// place of the script's isKeyJustUp: before it reads the key's entry, between
// that read and the clearing, or after the clearing. The place in between is
// reached through the clock: isKeyJustUp reads the tick count after the entry
// and before it clears it, and this test answers the tick count itself, so
// the script's thread can wait there while the keyboard thread records the
// message. Whichever place, the newer message must stay in the table (a clear
// that wiped it would leave a pressed key reading as not held until the next
// repeat message). Run under ThreadSanitizer by the tsan preset, and in the
// ordinary builds too.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

#include "host/host.h"
#include "input/keyboard.h"

namespace {

constexpr std::uint32_t Key = 0x66;  // VK_NUMPAD6
constexpr std::uint32_t Tick = 100000;
constexpr int Rounds = 1000;

// The host's keyboard thread: records each message the script's thread hands
// it, one at a time, and says when it has.
class KeyboardThread {
public:
    // Waits until the keyboard thread has recorded the message.
    void send(bool isUpNow) {
        std::unique_lock lock(mutex_);
        pending_ = isUpNow;
        changed_.notify_all();
        changed_.wait(lock, [&] { return !pending_; });
    }

private:
    void serve(std::stop_token stop) {
        std::unique_lock lock(mutex_);
        while (changed_.wait(lock, stop, [&] { return pending_.has_value(); })) {
            const int up = *pending_ ? 1 : 0;
            onKeyboardMessage(Key, 1, 0, 0, 0, 1, up);
            pending_.reset();
            changed_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable_any changed_;
    std::optional<bool> pending_;
    std::jthread thread_{[this](std::stop_token stop) { serve(stop); }};  // last: starts after the rest is made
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
    return Tick;
}

namespace {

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

}  // namespace
