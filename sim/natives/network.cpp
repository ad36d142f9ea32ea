/*
 * Grants and reports control through one flag on each entity, which a query or a request can set
 * but neither clears.
 */
#include "world/network.h"

#include "core/host.h"
#include "core/registry.h"

namespace sim {

void registerNetworkNatives(Registry& r) {
    r.native<NativeId::NETWORK_HAS_CONTROL_OF_ENTITY>([](const Call& c, Entity entity) -> bool {
        SimEntity* e = c.world.entities.find(entity);
        // A controlAfter of 0 lets the query itself grant control, with no request made first.
        if (e != nullptr && !e->controlled && c.world.network.controlAfter == 0) e->controlled = true;
        return e != nullptr && e->controlled;
    });
    r.native<NativeId::NETWORK_REQUEST_CONTROL_OF_ENTITY>([](const Call& c, Entity entity) -> bool {
        SimEntity* e = c.world.entities.find(entity);
        if (e == nullptr) {
            return false;
        }
        ++e->controlRequests;
        const int after = c.world.network.controlAfter;
        // With controlAfter at 3, requests one and two answer false and the third sets the flag.
        if (!e->controlled && after != Network::Never && e->controlRequests >= after) e->controlled = true;
        return e->controlled;
    });
}

}  // namespace sim
