// The script's fiber on its own: a switch keeps each side's registers and
// stack (integers, floating point, a deep stack), two fibers alive at once
// keep apart, a fiber dropped between two frames is freed without running
// on, and an entry that returns stays parked.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/fiber.h"

namespace {

using sim::Fiber;

// Counts in integers and doubles held in locals across yields, so that a
// switch that lost a callee-saved or floating-point register shows in the
// figures; logs what it saw of Fiber::current().
struct Counter {
    Fiber* fiber = nullptr;
    int rounds = 0;
    std::vector<std::string> log;

    static void run(void* arg) {
        auto* self = static_cast<Counter*>(arg);
        long sum = 0;
        double product = 1.0;
        for (int n = 1;; ++n) {
            sum += n;
            product *= 1.5;
            self->log.push_back(std::to_string(n) + ":" + std::to_string(sum) + ":" + std::to_string(product) +
                                (Fiber::current() == self->fiber ? ":own" : ":other"));
            ++self->rounds;
            Fiber::current()->yield();
        }
    }
};

TEST(Fiber, EachSideKeepsItsRegistersAndStackAcrossSwitches) {
    Counter a, b;
    Fiber fa(&Counter::run, &a), fb(&Counter::run, &b);
    a.fiber = &fa;
    b.fiber = &fb;
    EXPECT_EQ(Fiber::current(), nullptr);
    long hostSum = 0;
    double hostProduct = 1.0;
    for (int frame = 0; frame < 3; ++frame) {
        fa.resume();
        hostSum += 10;
        hostProduct *= 2.0;
        fb.resume();
        fb.resume();
        EXPECT_EQ(Fiber::current(), nullptr);
    }
    EXPECT_EQ(hostSum, 30);
    EXPECT_EQ(hostProduct, 8.0);
    EXPECT_EQ(a.log, (std::vector<std::string>{"1:1:1.500000:own", "2:3:2.250000:own", "3:6:3.375000:own"}));
    ASSERT_EQ(b.rounds, 6);
    EXPECT_EQ(b.log.back(), "6:21:11.390625:own");
}

TEST(Fiber, ADeepStackOnTheFiberAndAFiberDroppedBetweenFrames) {
    struct Deep {
        int depth = 0;
        bool resumedAfterDrop = false;
        static int recurse(int n) {
            // Half a kilobyte a level, 1200 levels: most of a 1 MiB stack.
            volatile unsigned char pad[512];
            std::memset(const_cast<unsigned char*>(pad), n & 0xFF, sizeof pad);
            return n == 0 ? pad[0] : recurse(n - 1) + pad[7];
        }
        static void run(void* arg) {
            auto* self = static_cast<Deep*>(arg);
            self->depth = recurse(1200);
            Fiber::current()->yield();
            self->resumedAfterDrop = true;
        }
    } deep;
    {
        Fiber fiber(&Deep::run, &deep);
        fiber.resume();
    }  // dropped while it waits in yield: its stack is freed, it never runs on
    int want = 0;
    for (int n = 0; n <= 1200; ++n) want += n & 0xFF;
    EXPECT_EQ(deep.depth, want);
    EXPECT_FALSE(deep.resumedAfterDrop);
}

TEST(Fiber, AnEntryThatReturnsStaysParked) {
    int runs = 0;
    Fiber fiber([](void* arg) { ++*static_cast<int*>(arg); }, &runs);
    for (int frame = 0; frame < 4; ++frame) fiber.resume();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Fiber::current(), nullptr);
}

}  // namespace
