// Massacre mode: force, fire and fighting around the player every frame.
//
// Owns massacreOn and the record of the entities the mode created. The
// "Massaker Mode" row flips the flag; the frame loop runs massacreTick once
// per frame while it is set, before every other feature tick.
//
// The mode creates one vehicle and two peds every frame, each of a model the
// game has in memory: a drawn model that is not there is requested and that
// spawn waits for a later frame that draws it again. The game's entity
// pools hold a few hundred of each and the game crashes when a script
// creates one past a full pool, so the mode keeps the last
// MassacreKeptVehicles vehicles and MassacreKeptPeds peds it created and,
// before a spawn that would pass that bound, deletes its oldest of the kind.
// An entity counts against the bound until the game says it no longer
// exists; while a refused delete keeps the kind at its bound, that frame's
// spawns of the kind are skipped and the pushes, explosions and the answer
// to aimers go on.
#pragma once

#include <iterator>

#include "host/native_types.h"

extern bool massacreOn;  // the feature switch

// Chosen by the draw GET_RANDOM_INT_IN_RANGE(1, 10): index 1 is entry [0].
inline constexpr int MassacreModelChoices = 10;
using MassacreModels = Hash[MassacreModelChoices];

inline constexpr Hash MassacreVehicleModels[] = {
    0xEB298297,
    0x05852838,
    0x58B3979C,
    0x06FF6914,
    0x185484E1,
    0xE644E480,
    0x09D80F93,
    0x3C4E2113,
    0x3822BDFE,
    0x39D6E83F,
};
static_assert(std::size(MassacreVehicleModels) == MassacreModelChoices, "ten vehicle models, indices 1 to 10");

inline constexpr Hash MassacrePedModels[] = {
    0x644AC75E,
    0x06C3F072,
    0xFCFA9E1E,
    0x303638A7,
    0x3BD99114,
    0xDC59940D,
    0x36E70600,
    0x348065F5,
    0x573201B8,
    0x2E140314,
};
static_assert(std::size(MassacrePedModels) == MassacreModelChoices, "ten ped models, indices 1 to 10");

// What the mode leaves alive at most: thirty frames' worth of its spawns.
inline constexpr int MassacreKeptVehicles = 30;
inline constexpr int MassacreKeptPeds = 60;

// The model a draw of the index selects: entry drawn - 1, a value outside 1
// to 10 taken as the nearer end of the range.
Hash massacreModel(const MassacreModels& models, int drawn);

void massacreTick();
