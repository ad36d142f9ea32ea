// The players of the session (indices 0 to 29): whether each is there, its
// ped, and where it aims. The local player is index Entities::playerIndex
// and its ped Entities::playerPed; the other players' peds are made by the
// `other-player` scenario event. A weapon and shooting belong to peds (SimEntity).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace sim {

inline constexpr int MaxPlayers = 30;

struct PlayerSlot {
    bool present = false;
    int ped = 0;
    bool freeAiming = false;  // aiming with the weapon, target or not
    int target = 0;           // entity locked on (IS_PLAYER_TARGETTING_*), 0 none
    int freeAimAt = 0;        // entity under the free-aim reticle, 0 none
};

// How far the reticle of a weapon reaches: GET_ENTITY_PLAYER_IS_FREE_AIMING_AT
// answers an entity under it only this close to the player's ped. 0 for
// the hands, the knife and the grenade, which have no reticle; 120 for a
// weapon the table does not name.
float weaponAimRange(std::uint32_t weapon);

// Where a player who died comes back: a hospital of the game's map.
inline constexpr float HospitalX = 298.0f, HospitalY = -584.0f, HospitalZ = 43.3f, HospitalHeading = 70.0f;

// The local player's death (`player die`): respawnFrames frames after the
// frame it died in, a new ped of the same model becomes the player's
// character at the hospital, and the dead one leaves the world, as
// `player respawn` does. A switch or respawn in between ends the wait.
struct Death {
    int respawnFrames = 300;
    int deadPed = 0;              // the player's ped that died, 0 while nobody waits
    std::uint32_t diedInFrame = 0;
    int deaths = 0, respawns = 0;
};

struct Players {
    std::array<PlayerSlot, MaxPlayers> slots{};
    Death death;
    // The slot of a player index, or null outside 0 to 29.
    PlayerSlot* slot(int index) { return index >= 0 && index < MaxPlayers ? &slots[static_cast<std::size_t>(index)] : nullptr; }
};

}  // namespace sim
