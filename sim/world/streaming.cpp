#include "world/streaming.h"

#include "core/host.h"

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
    if (!m.known || m.inMemory || m.loading) return;
    m.loading = true;
    m.loadsAtFrame = frame + static_cast<std::uint32_t>(loadFrames);
}

bool Streaming::loaded(std::uint32_t model, std::uint32_t frame) {
    ModelState& m = state(model);
    if (m.loading && frame >= m.loadsAtFrame) {
        m.loading = false;
        m.inMemory = true;
    }
    return m.known && m.inMemory;
}

}  // namespace sim
