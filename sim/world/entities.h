// Peds, vehicles and objects of the simulated world, and the local player.
//
// Handles are handed out once and never reused, so a stale handle stays
// recognisable: it names an entity that no longer exists.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace sim {

enum class EntityKind { Ped, Vehicle, Object };

struct Vec3f {
    float x = 0, y = 0, z = 0;
};

struct SimEntity {
    int handle = 0;
    EntityKind kind = EntityKind::Ped;
    std::uint32_t model = 0;
    Vec3f position;
    float heading = 0;
    Vec3f rotation;  // pitch, roll, yaw in degrees (rotation order 2)
    bool visible = true;
    bool exists = true;
    // Vehicles: who sits in seat -1 (driver) to passengers - 1; 0 = free.
    int passengers = 0;
    std::map<int, int> seats;
    int vehicle = 0;  // peds: the vehicle it sits in, 0 on foot
};

struct Entities {
    std::map<int, SimEntity> all;
    int nextHandle = 0x100;
    int playerPed = 0;       // the local player's character
    int playerIndex = 0;     // PLAYER_ID

    Entities();
    SimEntity& create(EntityKind kind, std::uint32_t model, Vec3f at, float heading);
    SimEntity* find(int handle);  // null for unknown or deleted handles
    const SimEntity* find(int handle) const;
    SimEntity& player() { return *find(playerPed); }
    // Seats the ped in the vehicle (leaving any seat it had); returns false if the seat is taken or absent.
    bool seat(int ped, int vehicle, int seatIndex);
    void leaveVehicle(int ped);
};

}  // namespace sim
