// Model streaming: which models the game knows, which are in memory, how
// long a requested model takes to arrive and how long a released one stays.
//
// A model no event named starts out of memory (unless modelsInMemory is set,
// the old kinder world): it is in memory once it was requested and loadFrames
// frames have passed, or when a scenario says `model in NAME`. An unknown
// model never is. SET_MODEL_AS_NO_LONGER_NEEDED lets it go: evictFrames
// frames later it leaves memory, unless it was requested again meanwhile or
// a live entity still uses it. A model that a live entity uses counts as in
// memory, as the game keeps what it draws. The game refuses to create an
// entity of a model that is not in memory: CREATE_PED, CREATE_VEHICLE and
// CREATE_OBJECT answer 0 (Entities::creationsRefused counts them).
#pragma once

#include <cstdint>
#include <map>

namespace sim {

struct ModelState {
    bool known = true;
    bool inMemory = false;
    bool loading = false;
    std::uint32_t loadsAtFrame = 0;   // while loading: the first frame in which it is in memory
    bool released = false;            // marked no longer needed, not requested since
    std::uint32_t evictsAtFrame = 0;  // while released: the first frame in which it may leave memory
    int requests = 0;                 // REQUEST_MODEL calls
    int tests = 0;                    // HAS_MODEL_LOADED calls
    int releases = 0;                 // SET_MODEL_AS_NO_LONGER_NEEDED calls
    int evictions = 0;                // times it left memory after a release
};

struct Streaming {
    std::map<std::uint32_t, ModelState> models;
    bool modelsInMemory = false;
    int loadFrames = 3;
    int evictFrames = 100;

    ModelState& state(std::uint32_t model);
    void request(std::uint32_t model, std::uint32_t frame);
    void release(std::uint32_t model, std::uint32_t frame);
    // Whether the model is in memory in `frame`; `liveUsers`: live entities of the model.
    bool loaded(std::uint32_t model, std::uint32_t frame, int liveUsers);
};

}  // namespace sim
