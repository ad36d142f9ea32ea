// What the script set off in the world: looped particle effects and the
// script's effect asset, explosions, and sounds played from entities.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "world/entities.h"
#include "world/kept.h"

namespace sim {

struct LoopedEffect {
    int handle = 0;
    std::string name;
    Vec3f position, rotation;
    float scale = 1.0f;
    bool coloured = false;
    float r = 1.0f, g = 1.0f, b = 1.0f;
    bool stopped = false;
    bool exists = true;  // false once removed
    std::uint32_t startedFrame = 0;
};

struct Explosion {
    std::uint32_t frame = 0;
    Vec3f at;
    int type = 0;
    float damageScale = 0;
    bool audible = false, invisible = false, noDamage = false;
    float cameraShake = 0;
    int vehicle = 0;  // NETWORK_EXPLODE_VEHICLE: the vehicle blown up; 0 for ADD_EXPLOSION
};

struct EntitySound {
    std::uint32_t frame = 0;
    int soundId = 0;
    std::string name, soundSet;
    int entity = 0;
    bool isNetwork = false;
    int p5 = 0;
};

struct Effects {
    // The script's particle-effect asset: requested, then loaded assetLoadFrames frames later.
    bool assetLoading = false, assetLoaded = false;
    std::uint32_t assetLoadsAtFrame = 0;
    int assetLoadFrames = 0;
    int assetRequests = 0, assetRemovals = 0;

    std::map<int, LoopedEffect> looped;
    int nextHandle = 1;
    Kept<Explosion, 4096> explosions;  // the latest; explosions.total() counts them all
    Kept<EntitySound, 4096> sounds;

    bool assetReady(std::uint32_t frame);
    LoopedEffect* find(int handle);  // null unless it exists
    int live() const;
};

}  // namespace sim
