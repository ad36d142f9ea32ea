// Massacre mode: force, fire and fighting around the player every frame.
//
// Owns massacreOn and the record of the entities the mode created. The
// "Massaker Mode" row flips the flag; the frame loop runs massacreTick once
// per frame while it is set, before every other feature tick.
//
// The mode creates one vehicle and two peds every frame. The game's entity
// pools hold a few hundred of each and the game crashes when a script
// creates one past a full pool, so the mode keeps the last
// MassacreKeptVehicles vehicles and MassacreKeptPeds peds it created and,
// before a spawn that would pass that bound, deletes its oldest of the kind.
// An entity counts against the bound until the game says it no longer
// exists; while a refused delete keeps the kind at its bound, that frame's
// spawns of the kind are skipped and the pushes, explosions and the answer
// to aimers go on.
#pragma once

#include <array>

#include "features/entity_helpers.h"
#include "host/native_types.h"

extern bool massacreOn;  // the feature switch

// Chosen by the draw GET_RANDOM_INT_IN_RANGE(1, 10): index 1 is entry [0].
extern const std::array<Hash, 10> MassacreVehicleModels;
extern const std::array<Hash, 10> MassacrePedModels;

// What the mode leaves alive at most: thirty frames' worth of its spawns.
inline constexpr int MassacreKeptVehicles = 30;
inline constexpr int MassacreKeptPeds = 60;

// The model a draw of the index selects: entry drawn - 1, a value outside 1
// to 10 taken as the nearer end of the range.
Hash massacreModel(const std::array<Hash, 10>& models, int drawn);

// Three draws a, b, c, then the point c to the right of, b ahead of and a above the entity.
Point3 randomNearbyPoint(Entity entity);
void massacreTick();
