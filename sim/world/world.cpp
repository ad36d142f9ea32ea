#include "world/world.h"

namespace sim {

void World::beginFrame(Host& host) {
    input.beginFrame();
    audio.beginFrame();
    screen.beginFrame(host);
}

void World::endFrame(Host&) { entities.endFrame(); }

void World::advance(Host& host, std::uint32_t ms) {
    clock.advance(ms);
    screen.advance(host, ms);
}

}  // namespace sim
