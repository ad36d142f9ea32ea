#include "world/screen.h"

#include "core/host.h"
#include "core/registry.h"

namespace sim {

void Screen::beginFrame(Host&) { frame.clear(); }

void Screen::advance(Host&, std::uint32_t) {}

void registerScreenNatives(Registry& r) {
    r.native(NativeId::GET_SCREEN_RESOLUTION, [](const Call& c) {
        *c.intRef(0) = c.world.screen.width;
        *c.intRef(1) = c.world.screen.height;
    });
}

}  // namespace sim
