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
#include "world/game_keys.h"
#include "world/handle_use.h"
#include "world/input.h"
#include "world/network.h"
#include "world/players.h"
#include "world/random.h"
#include "world/screen.h"
#include "world/streaming.h"
#include "world/strings.h"
#include "world/waypoint.h"

namespace sim {

struct World {
    Input input;
    KeyEffects keys;  // what the game did with the keys it read
    Audio audio;
    Clock clock;
    Entities entities;
    Random random;
    Screen screen;
    Streaming streaming;
    Strings strings;
    Network network;
    Players players;
    Cameras cameras;
    Effects effects;
    Waypoint waypoint;
    Ground ground;
    HandleUse handleUse;

    // Called by the host at the start of every frame, after the frame's key
    // messages arrived and before the script runs.
    void beginFrame();
    // Called after the script yielded: the game acts on the frame's keys.
    void endFrame(std::uint32_t frame, std::uint32_t frameMs);
    // The player's character dies where it stands, out of any vehicle; it
    // comes back after players.death.respawnFrames (endFrame).
    void killPlayer(std::uint32_t frame);
    // A new ped becomes the player's character, at `at` or where the old one
    // stands; the old one stays (label "previous-player") or leaves. Nobody
    // aims with the new one yet. False, with nothing changed, when the ped
    // pool is full.
    bool replacePlayer(std::uint32_t model, Vec3f at, float heading, bool keepOld, std::uint32_t frame);
    // Game time moved on by `ms`.
    void advance(std::uint32_t ms);
};

}  // namespace sim
