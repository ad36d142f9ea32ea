#include "world/streaming.h"

#include "core/host.h"
#include "core/registry.h"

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

void registerStreamingNatives(Registry& r) {
    r.native<NativeId::GET_HASH_KEY>([](const Call&, const char* string) -> Hash { return gameHash(string); });
    r.native<NativeId::REQUEST_MODEL>(
        [](const Call& c, Hash model) { c.world.streaming.request(model, c.host.frame()); });
    r.native<NativeId::HAS_MODEL_LOADED>([](const Call& c, Hash model) -> bool {
        ++c.world.streaming.state(model).tests;
        return c.world.streaming.loaded(model, c.host.frame());
    });
    r.native<NativeId::SET_MODEL_AS_NO_LONGER_NEEDED>(
        [](const Call& c, Hash model) { ++c.world.streaming.state(model).releases; });

    r.setting("models-in-memory", "on|off: whether a model no event named starts in memory (default on)",
              [](Host& h, const std::string& v) {
                  if (!parseBool(v, h.world.streaming.modelsInMemory)) return std::string("expected on or off");
                  return std::string();
              });
    r.setting("model-load-frames", "frames from a model's first request until it is in memory (default 3)",
              [](Host& h, const std::string& v) {
                  long long n;
                  if (!parseInt(v, n) || n < 0 || n > 100000) return std::string("expected 0 to 100000");
                  h.world.streaming.loadFrames = static_cast<int>(n);
                  return std::string();
              });
    r.command("model",
              "model in|out|unknown NAME: the model is in memory, known but out of memory, or unknown to the game; "
              "model passengers NAME N: vehicles of the model have N passenger seats",
              [](Host& h, const std::vector<std::string>& w) {
                  const bool passengers = w.size() == 4 && w[1] == "passengers";
                  if (w.size() != 3 && !passengers)
                      return std::string("usage: model in|out|unknown NAME, or model passengers NAME N");
                  std::uint32_t model;
                  if (!parseModel(w[2], model)) return "model: not a model: '" + w[2] + "'";
                  if (passengers) {
                      long long n;
                      if (!parseInt(w[3], n) || n < 0 || n > 32) return std::string("model passengers: expected 0 to 32");
                      h.world.entities.passengersByModel[model] = static_cast<int>(n);
                      return std::string();
                  }
                  ModelState& m = h.world.streaming.state(model);
                  m.loading = false;
                  if (w[1] == "in") {
                      m.known = true;
                      m.inMemory = true;
                  } else if (w[1] == "out") {
                      m.known = true;
                      m.inMemory = false;
                  } else if (w[1] == "unknown") {
                      m.known = false;
                      m.inMemory = false;
                  } else {
                      return std::string("usage: model in|out|unknown NAME, or model passengers NAME N");
                  }
                  return std::string();
              });
}

}  // namespace sim
