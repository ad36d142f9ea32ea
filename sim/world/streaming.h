// Model streaming: which models the game knows, which are in memory, and how
// long a requested model takes to arrive.
//
// A model no event named starts in memory when modelsInMemory is set (the
// default, so spawns without a request work as they do for common models),
// out of memory otherwise. A known model out of memory is in memory
// loadFrames frames after the frame of its first request; an unknown model
// never is. The game refuses to create an entity of a model that is not in
// memory: CREATE_PED, CREATE_VEHICLE and CREATE_OBJECT answer 0.
#pragma once

#include <cstdint>
#include <map>

namespace sim {

struct ModelState {
    bool known = true;
    bool inMemory = false;
    bool loading = false;
    std::uint32_t loadsAtFrame = 0;  // while loading: the first frame in which it is in memory
    int requests = 0;                // REQUEST_MODEL calls
    int tests = 0;                   // HAS_MODEL_LOADED calls
    int releases = 0;                // SET_MODEL_AS_NO_LONGER_NEEDED calls (the model stays in memory)
};

struct Streaming {
    std::map<std::uint32_t, ModelState> models;
    bool modelsInMemory = true;
    int loadFrames = 3;

    ModelState& state(std::uint32_t model);
    void request(std::uint32_t model, std::uint32_t frame);
    bool loaded(std::uint32_t model, std::uint32_t frame);
};

}  // namespace sim
