// Shared helpers of the game features: the current vehicle, loading models,
// network control, seats of the current vehicle, spawning, moving, turning
// and pushing entities, and explosions. Each fixes the arguments every use
// shares.
//
// Owns currentVehicle; apart from it none keeps state between calls. Only
// loadModel and loadModels yield the script; all the others run to
// completion within the calling frame. No result of the game
// is reported to the caller beyond the results declared here: spawns return
// the handle the game gives (0 when it refuses), untested.
#pragma once

#include <initializer_list>
#include <limits>

#include "host/native_types.h"
#include "host/natives.h"

// What findFreeSeat answers when no seat of the current vehicle is free:
// not a seat number, so nobody is ever put into an occupied seat.
inline constexpr int NoFreeSeat = std::numeric_limits<int>::min();

// A position, a force or an offset: three consecutive floats, not the
// host's Vector3 layout.
struct Vec3 {
    float x, y, z;
};

// The vehicle of the player's character as featureTick read it at the start
// of this frame's feature work (0 on foot).
extern Vehicle currentVehicle;

// Reads currentVehicle afresh: GET_VEHICLE_PED_IS_IN of the player's ped.
// Inline: the frame loop calls it every frame.
inline void refreshCurrentVehicle() { currentVehicle = GET_VEHICLE_PED_IS_IN(PLAYER_PED_ID(), false); }

// Requests the model once and waits, 5 ms at a time, until the game has it
// in memory, for at most 5 s of game time; then returns without it. True
// when the model is in memory.
bool loadModel(Hash model);
// The same for several models at once: each is requested once, in order,
// and the one bounded wait covers them all (5 s for the set, not for each).
// True when every one is in memory.
bool loadModels(std::initializer_list<Hash> models);
// Tests for network control and, unless it is held already, requests it up
// to 13 times, each request followed by a test, with no wait in between.
void requestEntityControl(Entity entity);
bool isPlayerInVehicle();
// The first free seat of the vehicle from -1 (the driver's) to lastSeat, or
// NoFreeSeat; one IS_VEHICLE_SEAT_FREE a seat tried.
int firstFreeSeat(Vehicle vehicle, int lastSeat);
// The first free seat of currentVehicle from -1 to n - 1 for its n
// passenger seats, or NoFreeSeat.
int findFreeSeat();
// Puts the ped into that seat of currentVehicle; NoFreeSeat moves nobody.
void seatPedInCurrentVehicle(Ped ped, int seat);
Vec3 offsetFromEntity(Entity entity, float dx, float dy, float dz);
float entityHeading(Entity entity);
void applyForce(Entity entity, const Vec3& force, const Vec3& offset, int bone);
void setEntityRotation(Entity entity, float rx, float ry, float rz);
Object spawnObject(Hash model, float x, float y, float z);
void moveEntity(Entity entity, float x, float y, float z);
Ped spawnPed(int pedType, Hash model, float x, float y, float z, float heading);
Vehicle spawnVehicle(Hash model, float x, float y, float z, float heading);
void addExplosion(float x, float y, float z, int type, float damageScale);
