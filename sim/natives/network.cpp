#include "world/network.h"

#include "core/host.h"
#include "core/registry.h"

namespace sim {

void registerNetworkNatives(Registry& r) {
    r.native<NativeId::NETWORK_HAS_CONTROL_OF_ENTITY>([](const Call& c, Entity entity) -> bool {
        SimEntity* e = c.world.entities.find(entity);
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
        if (!e->controlled && after != Network::Never && e->controlRequests >= after) e->controlled = true;
        return e->controlled;
    });
    r.setting("control-after",
              "N|never: requests the game wants before it grants control of a world entity (default 1; 0: controlled at once)",
              [](Host& h, const std::string& v) {
                  if (v == "never") {
                      h.world.network.controlAfter = Network::Never;
                      return std::string();
                  }
                  long long n;
                  if (!parseInt(v, n) || n < 0 || n > 1000000) return std::string("expected a count or never");
                  h.world.network.controlAfter = static_cast<int>(n);
                  return std::string();
              });
    r.setting("created-controlled", "on|off: entities the script creates start under its control (default on)",
              [](Host& h, const std::string& v) {
                  if (!parseBool(v, h.world.network.createdControlled)) return std::string("expected on or off");
                  return std::string();
              });
    r.setting("control-enforced",
              "on|off: moves, turns, forces and freezes of entities the script does not control take no effect "
              "(default off, as in single-player)",
              [](Host& h, const std::string& v) {
                  if (!parseBool(v, h.world.network.enforced)) return std::string("expected on or off");
                  return std::string();
              });
}

}  // namespace sim
