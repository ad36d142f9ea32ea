// The typed keys on their way from the keyboard handler to the typed entry:
// every release of a key the entry types with (0 to 9, A to Z, space,
// Backspace, Escape) and every first press of Enter, in the order the
// handler got them, so that the entry handles each key once, in the order
// typed, however many arrive between two of its passes and however long a
// frame takes. The key table (input/keyboard.h) records the same messages
// for the menu's own keys, whose rules stay its own.
//
// Threads: push runs on the host's keyboard thread (the one producer,
// called by onKeyboardMessage only); pop, empty and clear run on the script
// (the one consumer, the typed entry only). Nothing is locked and nobody
// waits: a ring of Capacity key codes with two counters, `written` stored
// only by the producer and `read` stored only by the consumer. The producer
// fills a slot and then publishes it by storing `written` with release; the
// consumer loads `written` with acquire before it reads a slot, and gives
// the slot back by storing `read` with release, which the producer loads
// with acquire before it refills it. So a slot is never read while it is
// written, and each key is popped at most once.
//
// Bounded: while Capacity keys wait, a further key is dropped (counted in
// dropped, which only the producer writes), never an earlier one. The entry
// empties the queue when it opens, so what was typed before it does not
// count, and keys typed while no entry runs only fill it up to Capacity.
#pragma once

#include <atomic>
#include <cstdint>

#include "input/keyboard.h"

// Whether a message goes into the queue: the release of a key the entry
// types with, or the first press of Enter (not its repeats).
constexpr bool isTypedKeyMessage(std::uint32_t key, bool isUpNow, bool wasDownBefore) {
    if (key == VK_RETURN) return !isUpNow && !wasDownBefore;
    if (!isUpNow) return false;
    return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') || key == VK_SPACE || key == VK_BACK ||
           key == VK_ESCAPE;
}

class TypedKeyQueue {
public:
    static constexpr std::uint32_t Capacity = 64;  // a power of two: the counters wrap over whole rings

    // Producer: appends the key; false (and counted) when Capacity keys wait.
    bool push(std::uint8_t key) {
        const std::uint32_t w = written_.load(std::memory_order_relaxed);
        if (w - read_.load(std::memory_order_acquire) >= Capacity) {
            dropped_.store(dropped_.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
            return false;
        }
        slots_[w % Capacity] = key;
        written_.store(w + 1, std::memory_order_release);
        return true;
    }

    // Consumer: the oldest key into `key`; false when none waits.
    bool pop(std::uint8_t& key) {
        const std::uint32_t r = read_.load(std::memory_order_relaxed);
        if (r == written_.load(std::memory_order_acquire)) return false;
        key = slots_[r % Capacity];
        read_.store(r + 1, std::memory_order_release);
        return true;
    }

    // Consumer: whether no key waits now.
    bool empty() const { return read_.load(std::memory_order_relaxed) == written_.load(std::memory_order_acquire); }

    // Consumer: drops every key that waits now (a key pushed meanwhile may stay).
    void clear() { read_.store(written_.load(std::memory_order_acquire), std::memory_order_release); }

    // Keys dropped so far because the queue was full (for tests).
    std::uint32_t dropped() const { return dropped_.load(std::memory_order_relaxed); }

private:
    std::uint8_t slots_[Capacity] = {};
    std::atomic<std::uint32_t> written_{0};
    std::atomic<std::uint32_t> read_{0};
    std::atomic<std::uint32_t> dropped_{0};
};

// The one queue: the keyboard handler pushes, the typed entry pops.
extern TypedKeyQueue typedKeyQueue;
