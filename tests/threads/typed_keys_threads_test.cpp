// The queue of typed keys on two threads, as the host runs it: the keyboard
// handler (onKeyboardMessage) on the host's keyboard thread fills it, the
// script's thread (the typed entry) empties it. Run under ThreadSanitizer by
// the tsan preset, and in the ordinary builds too. The tick count and the
// script's frame count the handler reads are the other test file's.
//
// The handler drops a key when the queue is full; the keyboard thread here
// then sends the same release again, so every key of the sequence must come
// out once, in the order sent.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "input/keyboard.h"
#include "input/typed_keys.h"

namespace typed_keys_threads {

constexpr char Keys[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int KeyKinds = sizeof Keys - 1;

TEST(KeyThreads, TypedKeysFromTheKeyboardThreadArriveOnceEachInTheOrderReleased) {
    constexpr int Sent = 100'000;
    typedKeyQueue.clear();
    std::thread keyboard([] {
        for (int n = 0; n < Sent; ++n) {
            const auto key = static_cast<std::uint32_t>(Keys[n % KeyKinds]);
            for (;;) {
                const std::uint32_t droppedBefore = typedKeyQueue.dropped();
                onKeyboardMessage(key, 1, 0, 0, 0, 1, 1);
                if (typedKeyQueue.dropped() == droppedBefore) break;
                std::this_thread::yield();  // full: the script has not caught up yet
            }
        }
    });

    int received = 0, outOfOrder = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (received < Sent && std::chrono::steady_clock::now() < deadline) {
        std::uint8_t key;
        if (!typedKeyQueue.pop(key)) {
            std::this_thread::yield();
            continue;
        }
        if (key != static_cast<std::uint8_t>(Keys[received % KeyKinds])) ++outOfOrder;
        ++received;
    }
    keyboard.join();
    EXPECT_EQ(received, Sent);
    EXPECT_EQ(outOfOrder, 0);
    EXPECT_TRUE(typedKeyQueue.empty()) << "no key twice";
    EXPECT_GT(typedKeyQueue.dropped(), 0u) << "the queue never filled: the bound was not tried";
}

}  // namespace typed_keys_threads
