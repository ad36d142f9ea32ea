#include "world/streaming.h"

namespace sim {

ModelState& Streaming::state(std::uint32_t model) {
    auto it = models.find(model);
    if (it == models.end()) {
        ModelState fresh;
        fresh.inMemory = modelsInMemory;
        it = models.emplace(model, fresh).first;
    }
    return it->second;
}

void Streaming::request(std::uint32_t model, std::uint32_t frame) {
    ModelState& m = state(model);
    ++m.requests;
    m.released = false;
    if (!m.known || m.inMemory || m.loading) return;
    m.loading = true;
    m.loadsAtFrame = frame + static_cast<std::uint32_t>(loadFrames);
}

void Streaming::release(std::uint32_t model, std::uint32_t frame) {
    ModelState& m = state(model);
    ++m.releases;
    if ((!m.inMemory && !m.loading) || m.released) return;
    m.released = true;
    m.evictsAtFrame = frame + static_cast<std::uint32_t>(evictFrames);
}

// Loading and eviction are settled when somebody asks: the answer is the same
// as if the game had moved the model in or out in the frame it did.
bool Streaming::loaded(std::uint32_t model, std::uint32_t frame, int liveUsers) {
    ModelState& m = state(model);
    if (!m.known) return false;
    if (m.loading && frame >= m.loadsAtFrame) {
        m.loading = false;
        m.inMemory = true;
    }
    if (m.inMemory && m.released && frame >= m.evictsAtFrame && liveUsers == 0) {
        m.inMemory = false;
        m.released = false;
        ++m.evictions;
    }
    return m.inMemory || liveUsers > 0;
}

}  // namespace sim
