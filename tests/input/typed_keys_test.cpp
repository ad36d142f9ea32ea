// The queue of typed keys on one thread: which messages go in, the bound,
// and emptying it. Two threads: tests/threads.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "input/keyboard.h"
#include "input/typed_keys.h"

namespace {

// Checks the filter that decides which key messages count as typing, then the bounded queue that
// stores key codes as bytes. The two are tested apart: the queue takes whatever byte it is given,
// so the filter has to be asked before a push.
TEST(TypedKeyQueue, HoldsTheReleasesOfTheEntrysKeysAndTheFirstPressOfEnter) {
    struct Case {
        std::uint32_t key;
        bool isUpNow, wasDownBefore, queued;
    };
    // Codes are virtual keys, not characters: 'a' is 0x61, the code of keypad 1, so it is refused
    // while 'A' is taken. Enter counts on its first press, so its repeat and release are refused.
    const Case cases[] = {
        {'0', true, true, true},       {'9', true, true, true},      {'A', true, true, true},
        {'Z', true, true, true},       {VK_SPACE, true, true, true}, {VK_BACK, true, true, true},
        {VK_ESCAPE, true, true, true}, {'7', false, false, false},   {'a', true, true, false},
        {VK_NUMPAD5, true, true, false}, {VK_RETURN, false, false, true}, {VK_RETURN, false, true, false},
        {VK_RETURN, true, true, false}, {'-', true, true, false},    {254, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + (c.isUpNow ? " up" : " down") + (c.wasDownBefore ? " repeat" : ""));
        EXPECT_EQ(isTypedKeyMessage(c.key, c.isUpNow, c.wasDownBefore), c.queued);
    }
}

TEST(TypedKeyQueue, KeepsTheFirst64KeysInOrderDropsTheRestAndEmpties) {
    TypedKeyQueue q;
    // Pushes 0 to 63 fit; 64 to 69 are refused and counted as 6 dropped, leaving the oldest keys
    // in place.
    for (int n = 0; n < 70; ++n) EXPECT_EQ(q.push(static_cast<std::uint8_t>(n)), n < 64) << n;
    EXPECT_EQ(q.dropped(), 6u);
    std::uint8_t key = 0;
    for (int n = 0; n < 10; ++n) {
        ASSERT_TRUE(q.pop(key));
        EXPECT_EQ(key, n);
    }
    EXPECT_TRUE(q.push(200)) << "room again after a pop";
    q.clear();
    EXPECT_TRUE(q.empty());
    EXPECT_FALSE(q.pop(key));
    // Round the ring many times: the counters wrap over whole rings.
    for (int n = 0; n < 1000; ++n) {
        ASSERT_TRUE(q.push(static_cast<std::uint8_t>(n)));
        ASSERT_TRUE(q.pop(key));
        ASSERT_EQ(key, static_cast<std::uint8_t>(n));
    }
}

}  // namespace
