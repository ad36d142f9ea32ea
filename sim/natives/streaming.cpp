/*
 * Model requests, releases and load tests go to the world's streaming state with the current host
 * frame, while hashing uses no world state.
 */
#include "world/streaming.h"

#include "core/host.h"
#include "core/registry.h"

namespace sim {

void registerStreamingNatives(Registry& r) {
    r.native<NativeId::GET_HASH_KEY>([](const Call&, const char* string) -> Hash { return gameHash(string); });
    r.native<NativeId::REQUEST_MODEL>(
        [](const Call& c, Hash model) { c.world.streaming.request(model, c.host.frame()); });
    r.native<NativeId::HAS_MODEL_LOADED>([](const Call& c, Hash model) -> bool {
        // Counted before answering, so tests that answer false count too.
        ++c.world.streaming.state(model).tests;
        return c.world.streaming.loaded(model, c.host.frame(), c.world.entities.usersOf(model));
    });
    r.native<NativeId::SET_MODEL_AS_NO_LONGER_NEEDED>(
        [](const Call& c, Hash model) { c.world.streaming.release(model, c.host.frame()); });
}

}  // namespace sim
