/*
 * Both natives draw from the world's one random object, so integer and float calls share its
 * state, and the bounds reach it in the caller's order.
 */
#include "world/random.h"

#include "core/host.h"
#include "core/registry.h"

namespace sim {

void registerRandomNatives(Registry& r) {
    r.native<NativeId::GET_RANDOM_INT_IN_RANGE>([](const Call& c, int startRange, int endRange) -> int {
        return c.world.random.intInRange(startRange, endRange);
    });
    r.native<NativeId::GET_RANDOM_FLOAT_IN_RANGE>([](const Call& c, float startRange, float endRange) -> float {
        return c.world.random.floatInRange(startRange, endRange);
    });
}

}  // namespace sim
