// Peds, vehicles and objects of the simulated world, and the local player.
//
// Only live entities are kept: an entity that leaves the world is gone from
// `all`, so the world's cost follows what lives, not what ever lived. Handles
// are handed out once and never reused, so a stale handle names nothing,
// unless handleReuse is set: then the handle of an entity that left is given
// to the next entity created (the one that left last first), as the game
// hands out its handles again, and a stale handle may name somebody else's
// entity. Each kind has a pool of fixed capacity, as in the game; the natives
// that create entities end the scenario as a game crash when a pool is full
// (entity_natives.cpp).
//
// Entities placed by a scenario (`spawn`, `player enter-vehicle`) belong to
// the world; those the script creates are mission entities of the script and
// start under its network control (see Network in network.h).
//
// Physics is a record, not a simulation: forces add to a velocity that is
// kept but never moves the entity; positions change only when a native or a
// scenario event sets them.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "world/kept.h"

namespace sim {

enum class EntityKind { Ped = 0, Vehicle = 1, Object = 2 };
inline constexpr int EntityKindCount = 3;
const char* entityKindName(EntityKind kind);

struct Vec3f {
    float x = 0, y = 0, z = 0;
};

// One APPLY_FORCE_TO_ENTITY, as the script sent it.
struct AppliedForce {
    std::uint32_t frame = 0;
    int forceType = 0;
    Vec3f force, offset;
    int bone = 0;
    bool directionRelative = false, ignoreUpVector = false, forceRelative = false, p12 = false, p13 = false;
};

// A task the script gave a ped.
struct PedTask {
    enum Kind { WarpIntoVehicle, DriveToCoord, CombatHatedTargets } kind = WarpIntoVehicle;
    std::uint32_t frame = 0;
    int vehicle = 0;           // warp, drive
    int seat = 0;              // warp: the seat asked for
    bool succeeded = false;    // warp: the ped now sits there
    Vec3f target;              // drive
    int mission = 0, drivingStyle = 0;
    float cruiseSpeed = 0, targetReached = 0, straightLineDistance = 0;
    bool againstTraffic = false;
    float radius = 0;          // combat
    int combatFlags = 0;
};

struct SimEntity {
    int handle = 0;
    EntityKind kind = EntityKind::Ped;
    std::uint32_t model = 0;
    Vec3f position;
    float heading = 0;   // degrees, 0 to 360
    Vec3f rotation;      // pitch, roll, yaw in degrees (rotation order 2); yaw follows the heading
    bool visible = true;
    std::uint32_t createdFrame = 0;

    // Ownership and network control.
    bool createdByScript = false;
    bool missionEntity = false;
    bool noLongerNeeded = false;
    bool controlled = false;   // the script has network control
    int controlRequests = 0;   // NETWORK_REQUEST_CONTROL_OF_ENTITY calls for it

    // Physics, as recorded.
    bool frozen = false;
    int lodDistance = 0;  // 0: the game's default
    Vec3f velocity;
    Kept<AppliedForce, 64> forces;  // the latest; forces.total() counts them all

    // Vehicles: seat -1 (driver) to passengers - 1, occupant handle or 0 for free.
    int passengers = 0;
    std::map<int, int> seats;
    std::string plate;
    int primaryColour = -1, secondaryColour = -1;  // -1: not set by the script
    bool exploded = false;

    // Peds.
    int vehicle = 0;  // the vehicle it sits in, 0 on foot
    int pedType = 0;
    int combatAbility = -1;             // -1: not set by the script
    std::uint32_t weapon = 0xA2719263;  // the game's "weapon_unarmed"
    int shootingFrames = 0;             // IS_PED_SHOOTING answers true while above 0
    bool dead = false;                  // IS_ENTITY_DEAD
    int health = 200;                   // 0 once dead
    std::uint32_t killedWith = 0;       // EXPLODE_PED_HEAD's weapon
    Kept<PedTask, 64> tasks;

    int occupantOf(int seatIndex) const;
};

struct Entities {
    std::map<int, SimEntity> all;       // the live entities by handle
    std::map<std::string, int> labels;  // names given by scenario events; "player" is the player's ped
    int nextHandle = 0x100;
    bool handleReuse = false;        // hand out the handles of entities that left again
    std::vector<int> freeHandles;    // while handleReuse: handles to hand out again, the last freed at the back
    int playerPed = 0;    // the local player's character
    int playerIndex = 0;  // PLAYER_ID
    int playerSwitches = 0;  // character switches and respawns so far

    // Pools: live entities of each kind at most; peak is the most seen alive at once.
    std::array<int, EntityKindCount> capacity{{256, 300, 600}};
    std::array<int, EntityKindCount> peak{};
    std::array<int, EntityKindCount> alive{};  // live entities of each kind now (create and remove keep it)

    // The game's population clean-up: at the end of each frame, peds and
    // vehicles the script released (no longer needed) that stand farther than
    // this from the player's character leave the world (a vehicle takes its
    // occupants along, so the one the player sits in stays). Objects stay.
    float cleanupDistance = 300.0f;
    int cleanedUp = 0;  // entities the clean-up removed so far

    // Passenger seats (beyond the driver's) of vehicles of each model; others have defaultPassengers.
    std::map<std::uint32_t, int> passengersByModel;
    int defaultPassengers = 3;

    // What the script did that the game refused or that has no state of its own.
    int deletesRefused = 0;      // DELETE_ENTITY on an entity that is not a mission entity
    int creationsRefused = 0;    // CREATE_* of a model that was not in memory: nothing was made
    int occupantsDisplaced = 0;  // peds pushed out of a seat by SET_PED_INTO_VEHICLE
    int loadAllObjectsNow = 0;   // LOAD_ALL_OBJECTS_NOW calls

    Entities();
    int live(EntityKind kind) const { return alive[static_cast<int>(kind)]; }
    // Live entities of the model (what keeps a model in memory).
    int usersOf(std::uint32_t model) const;
    bool poolFull(EntityKind kind) const { return live(kind) >= capacity[static_cast<int>(kind)]; }
    // Makes an entity without looking at the pool (callers check poolFull first).
    SimEntity& create(EntityKind kind, std::uint32_t model, Vec3f at, float heading, std::uint32_t frame = 0);
    SimEntity* find(int handle);  // null for unknown or stale handles
    const SimEntity* find(int handle) const;
    SimEntity& player() { return *find(playerPed); }
    // Another ped becomes the player's character where the old one stands, or
    // at `at` (a respawn); the old ped stays as a world ped (label
    // "previous-player") or leaves the world. The new one has the game's
    // defaults: visible, on foot, unarmed. Returns the new ped's handle.
    int replacePlayer(std::uint32_t model, Vec3f at, float heading, bool keepOld, std::uint32_t frame);
    // A label given by a scenario, or a handle number; 0 if neither.
    int resolve(const std::string& labelOrHandle) const;
    SimEntity* labelled(const std::string& label);
    std::vector<const SimEntity*> ofKind(EntityKind kind, bool createdByScriptOnly = false) const;

    int passengersOf(std::uint32_t model) const;
    // Seats the ped in the vehicle (leaving any seat it had); false if the seat is taken or absent.
    bool seat(int ped, int vehicle, int seatIndex);
    void leaveVehicle(int ped);
    // Moves an entity; a vehicle takes its occupants along, a ped in a vehicle is taken out of it.
    void move(SimEntity& e, Vec3f to);
    void setHeading(SimEntity& e, float heading);
    // Removes an entity: occupants leave, a ped leaves its seat, the handle
    // goes stale (and, with handleReuse, may be handed out again). Entities
    // leave the world only through here; references to it are then invalid.
    void remove(int handle);
    // The end of a frame: shooting runs down, the population clean-up.
    void endFrame();

private:
    std::unordered_map<std::uint32_t, int> modelUsers_;  // live entities of each model
    std::vector<int> cleanUp_;                           // endFrame's list, kept to spare an allocation a frame
};

// The point at offset (dx, dy, dz) in the entity's own axes: x to its right,
// y ahead along its heading, z up (pitch and roll are not taken into account).
Vec3f offsetInWorld(const SimEntity& e, float dx, float dy, float dz);

// The game's hash of a name: one-at-a-time over the lower-cased text.
std::uint32_t gameHash(const std::string& name);

}  // namespace sim
