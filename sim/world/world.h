// The simulated game's state, one domain a member. Each domain has a
// header of its own and a module that answers its natives; tests and the
// scenario runner read and set them directly.
#pragma once

#include <cstdint>

#include "world/audio.h"
#include "world/cameras.h"
#include "world/clock.h"
#include "world/effects.h"
#include "world/entities.h"
#include "world/handle_use.h"
#include "world/input.h"
#include "world/network.h"
#include "world/players.h"
#include "world/random.h"
#include "world/screen.h"
#include "world/streaming.h"
#include "world/waypoint.h"

namespace sim {

class Host;

struct World {
    Input input;
    Audio audio;
    Clock clock;
    Entities entities;
    Random random;
    Screen screen;
    Streaming streaming;
    Network network;
    Players players;
    Cameras cameras;
    Effects effects;
    Waypoint waypoint;
    Ground ground;
    HandleUse handleUse;

    // Called by the host at the start of every frame, before the script runs.
    void beginFrame(Host& host);
    // Called after the script yielded.
    void endFrame(Host& host);
    // Game time moved on by `ms`.
    void advance(Host& host, std::uint32_t ms);
};

}  // namespace sim
