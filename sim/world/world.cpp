#include "world/world.h"

namespace sim {

void World::beginFrame() {
    input.beginFrame();
    audio.beginFrame();
    screen.beginFrame();
}

void World::endFrame(std::uint32_t frame, std::uint32_t frameMs) {
    applyGameKeys(*this, frame, frameMs);
    entities.endFrame();
}

void World::advance(std::uint32_t ms) { clock.advance(ms); }

}  // namespace sim
