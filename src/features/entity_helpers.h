// Shared helpers of the game features: loading models, network control,
// seats of the current vehicle, spawning, moving, turning and pushing
// entities, and explosions. Each fixes the arguments every use shares.
#pragma once

#include <limits>

#include "host/native_types.h"

// What findFreeSeat answers when no seat of the current vehicle is free:
// not a seat number, so nobody is ever put into an occupied seat.
inline constexpr int NoFreeSeat = std::numeric_limits<int>::min();

struct Point3 {
    float x, y, z;  // three consecutive floats, not the host's Vector3 layout
};

void loadModel(Hash model);
void requestEntityControl(Entity entity);
bool isPlayerInVehicle();
int findFreeSeat();
void seatPedInCurrentVehicle(Ped ped, int seat);
Point3 offsetFromEntity(Entity entity, float dx, float dy, float dz);
float entityHeading(Entity entity);
void applyForce(Entity entity, float fx, float fy, float fz, float ox, float oy, float oz, int bone);
void setEntityRotation(Entity entity, float rx, float ry, float rz);
Object spawnObject(Hash model, float x, float y, float z);
void moveEntity(Entity entity, float x, float y, float z);
Ped spawnPed(int pedType, Hash model, float x, float y, float z, float heading);
Vehicle spawnVehicle(Hash model, float x, float y, float z, float heading);
void addExplosion(float x, float y, float z, int type, float damageScale);
