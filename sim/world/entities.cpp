#include "world/entities.h"

#include "core/host.h"
#include "core/registry.h"

namespace sim {

namespace {
constexpr std::uint32_t PlayerModel = 0xD7114C9;  // the game's "player_zero"
}

Entities::Entities() {
    SimEntity& ped = create(EntityKind::Ped, PlayerModel, Vec3f{-425.5f, 1123.4f, 325.9f}, 90.0f);
    playerPed = ped.handle;
}

SimEntity& Entities::create(EntityKind kind, std::uint32_t model, Vec3f at, float heading) {
    SimEntity e;
    e.handle = nextHandle++;
    e.kind = kind;
    e.model = model;
    e.position = at;
    e.heading = heading;
    e.rotation.z = heading;
    return all[e.handle] = e;
}

SimEntity* Entities::find(int handle) {
    auto it = all.find(handle);
    return it == all.end() || !it->second.exists ? nullptr : &it->second;
}

const SimEntity* Entities::find(int handle) const {
    auto it = all.find(handle);
    return it == all.end() || !it->second.exists ? nullptr : &it->second;
}

void Entities::leaveVehicle(int ped) {
    SimEntity* p = find(ped);
    if (p == nullptr || p->vehicle == 0) return;
    if (SimEntity* v = find(p->vehicle)) {
        for (auto& [seatIndex, occupant] : v->seats)
            if (occupant == ped) occupant = 0;
    }
    p->vehicle = 0;
}

bool Entities::seat(int ped, int vehicle, int seatIndex) {
    SimEntity* p = find(ped);
    SimEntity* v = find(vehicle);
    if (p == nullptr || v == nullptr || v->kind != EntityKind::Vehicle) return false;
    if (seatIndex < -1 || seatIndex >= v->passengers) return false;
    int& occupant = v->seats[seatIndex];
    if (occupant != 0 && occupant != ped) return false;
    leaveVehicle(ped);
    occupant = ped;
    p->vehicle = vehicle;
    p->position = v->position;
    return true;
}

void registerPlayerNatives(Registry& r) {
    r.native(NativeId::PLAYER_PED_ID, [](const Call& c) { c.returnInt(c.world.entities.playerPed); });
    r.native(NativeId::PLAYER_ID, [](const Call& c) { c.returnInt(c.world.entities.playerIndex); });
    r.native(NativeId::GET_VEHICLE_PED_IS_IN, [](const Call& c) {
        const SimEntity* ped = c.world.entities.find(c.i(0));
        c.returnInt(ped != nullptr ? ped->vehicle : 0);
    });
    r.native(NativeId::IS_ENTITY_VISIBLE, [](const Call& c) {
        const SimEntity* e = c.world.entities.find(c.i(0));
        c.returnBool(e != nullptr && e->visible);
    });
    r.native(NativeId::SET_ENTITY_VISIBLE, [](const Call& c) {
        if (SimEntity* e = c.world.entities.find(c.i(0))) e->visible = c.b(1);
    });
    r.native(NativeId::IS_PED_IN_ANY_VEHICLE, [](const Call& c) {
        const SimEntity* ped = c.world.entities.find(c.i(0));
        c.returnBool(ped != nullptr && ped->vehicle != 0);
    });
}

}  // namespace sim
