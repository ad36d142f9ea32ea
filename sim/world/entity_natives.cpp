// The natives that create, find, move, turn, push and delete entities, seat
// peds in vehicles and give peds tasks.
#include <cmath>
#include <string>

#include "core/host.h"
#include "core/registry.h"
#include "world/modules.h"

namespace sim {

namespace {
constexpr float DegToRad = 3.14159265358979f / 180.0f;
// Lies just below the driver's -1, so one range check from -1 upwards also turns it away when it
// was not resolved to a real seat.
constexpr int AnyFreeSeat = -2;  // the game's seat number for "the first free seat"

// Whether a change the script makes to the entity takes effect.
bool mayChange(const Call& c, const SimEntity& e) { return !c.world.network.enforced || e.controlled; }

// Null stands both for a handle that names nothing and for an entity the script may not change, so
// callers drop the call silently in either case. While network.enforced is off, control does not
// matter.
SimEntity* changeable(const Call& c, int handle) {
    SimEntity* e = c.world.entities.find(handle);
    return e != nullptr && mayChange(c, *e) ? e : nullptr;
}

// CREATE_PED, CREATE_VEHICLE, CREATE_OBJECT: 0 for a model not in memory; a
// full pool crashes the game, which ends the scenario.
SimEntity* createForScript(const Call& c, EntityKind kind, std::uint32_t model, Vec3f at, float heading) {
    // Asked before the pool: with a full pool, a model that is not loaded still gives null and 0
    // to the script, not a crash.
    if (!c.world.streaming.loaded(model, c.host.frame())) return nullptr;
    Entities& es = c.world.entities;
    // Must come before create, which does not look at the pool. With a capacity of 256 peds, the
    // 256th is still made and the request for a 257th ends the scenario.
    if (es.poolFull(kind))
        c.fail(std::string("game crash: the ") + entityKindName(kind) + " pool is full (" +
               std::to_string(es.capacity[static_cast<int>(kind)]) + " alive)");
    SimEntity& e = es.create(kind, model, at, heading, c.host.frame());
    e.createdByScript = true;
    e.missionEntity = true;
    // With createdControlled off and enforcement on, the script cannot move or delete its own new
    // entity until it has gained control of it.
    e.controlled = c.world.network.createdControlled;
    return &e;
}

// Tries the driver's seat first, then the passengers in order: with 3 passengers that is -1, 0, 1,
// 2. A full vehicle gives AnyFreeSeat back, which is no real seat, so callers must still check the
// result or let Entities::seat refuse it.
int firstFreeSeat(const SimEntity& v) {
    for (int seat = -1; seat < v.passengers; ++seat)
        if (v.occupantOf(seat) == 0) return seat;
    return AnyFreeSeat;
}

// Goes through Entities::move rather than writing the position, so that a vehicle's occupants come
// along and a seated ped is taken out of its vehicle.
void moveTo(const Call& c, int handle, float x, float y, float z) {
    if (SimEntity* e = changeable(c, handle)) c.world.entities.move(*e, Vec3f{x, y, z});
}
}  // namespace

// The numbers given to c.i, c.b and the like are positions in the script's argument list, counted
// from 0. A handle that names nothing reads as 0 or false here, and a write to it is dropped.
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
    // Uses find, not changeable, so visibility changes even without network control.
    r.native(NativeId::SET_ENTITY_VISIBLE, [](const Call& c) {
        if (SimEntity* e = c.world.entities.find(c.i(0))) e->visible = c.b(1);
    });
    r.native(NativeId::IS_PED_IN_ANY_VEHICLE, [](const Call& c) {
        const SimEntity* ped = c.world.entities.find(c.i(0));
        c.returnBool(ped != nullptr && ped->vehicle != 0);
    });
}

// Two lookups divide these natives. Position, heading, rotation, freezing and forces go through
// changeable and so need control when it is enforced; seats, colours, plates, explosions and tasks
// use plain find and work without it. A new native has to pick the one that fits, since nothing
// checks this later.
void registerEntityNatives(Registry& r) {
    // --- Creating and deleting ------------------------------------------------
    r.native(NativeId::CREATE_OBJECT, [](const Call& c) {
        // The call carries no heading for objects, so they start at 0 and are turned afterwards
        // with SET_ENTITY_HEADING or SET_ENTITY_ROTATION.
        const SimEntity* e = createForScript(c, EntityKind::Object, c.u(0), Vec3f{c.f(1), c.f(2), c.f(3)}, 0.0f);
        c.returnInt(e != nullptr ? e->handle : 0);
    });
    r.native(NativeId::CREATE_PED, [](const Call& c) {
        // The ped type comes first in the argument list, which shifts model, position and heading
        // one place on from CREATE_VEHICLE's.
        SimEntity* e = createForScript(c, EntityKind::Ped, c.u(1), Vec3f{c.f(2), c.f(3), c.f(4)}, c.f(5));
        if (e != nullptr) e->pedType = c.i(0);
        c.returnInt(e != nullptr ? e->handle : 0);
    });
    r.native(NativeId::CREATE_VEHICLE, [](const Call& c) {
        const SimEntity* e = createForScript(c, EntityKind::Vehicle, c.u(0), Vec3f{c.f(1), c.f(2), c.f(3)}, c.f(4));
        c.returnInt(e != nullptr ? e->handle : 0);
    });
    // Also takes back an earlier release, so the end-of-frame clean-up no longer considers the
    // entity, and makes an entity placed by the scenario one that DELETE_ENTITY accepts.
    r.native(NativeId::SET_ENTITY_AS_MISSION_ENTITY, [](const Call& c) {
        if (SimEntity* e = c.world.entities.find(c.i(0))) {
            e->missionEntity = true;
            e->noLongerNeeded = false;
        }
    });
    // The game deletes only mission entities the script controls, and clears the handle it was given.
    r.native(NativeId::DELETE_ENTITY, [](const Call& c) {
        int* handle = c.intRef(0);
        Entities& es = c.world.entities;
        SimEntity* e = es.find(*handle);
        // A stale handle is not counted as a refusal, and the script's variable keeps its value.
        if (e == nullptr) return;
        // The player's ped is refused even when the script has made it a mission entity. A refused
        // call leaves the script's variable as it was, so the script can try again with it.
        if (!e->missionEntity || e->handle == es.playerPed || !mayChange(c, *e)) {
            ++es.deletesRefused;
            return;
        }
        e->deletedByScript = true;
        // From here on e points to an entity that is gone; what follows may touch only the
        // script's own variable.
        es.remove(*handle);
        *handle = 0;
    });
    r.native(NativeId::SET_OBJECT_AS_NO_LONGER_NEEDED, [](const Call& c) {
        if (SimEntity* e = c.world.entities.find(*c.intRef(0))) {
            e->noLongerNeeded = true;
            e->missionEntity = false;
        }
    });
    r.native(NativeId::DOES_ENTITY_EXIST, [](const Call& c) { c.returnBool(c.world.entities.find(c.i(0)) != nullptr); });
    r.native(NativeId::IS_ENTITY_A_VEHICLE, [](const Call& c) {
        const SimEntity* e = c.world.entities.find(c.i(0));
        c.returnBool(e != nullptr && e->kind == EntityKind::Vehicle);
    });

    // --- Position, heading, rotation -------------------------------------------
    r.native(NativeId::GET_ENTITY_COORDS, [](const Call& c) {
        const SimEntity* e = c.world.entities.find(c.i(0));
        if (e != nullptr) c.returnVector(e->position.x, e->position.y, e->position.z);
        else c.returnVector(0, 0, 0);
    });
    r.native(NativeId::GET_ENTITY_HEADING, [](const Call& c) {
        const SimEntity* e = c.world.entities.find(c.i(0));
        c.returnFloat(e != nullptr ? e->heading : 0.0f);
    });
    r.native(NativeId::SET_ENTITY_HEADING, [](const Call& c) {
        if (SimEntity* e = changeable(c, c.i(0))) c.world.entities.setHeading(*e, c.f(1));
    });
    r.native(NativeId::SET_ENTITY_ROTATION, [](const Call& c) {
        if (SimEntity* e = changeable(c, c.i(0))) {
            c.world.entities.setHeading(*e, c.f(3));
            // Written after setHeading, so that the yaw kept is the script's number exactly as
            // given, whatever setHeading stored there.
            e->rotation = Vec3f{c.f(1), c.f(2), c.f(3)};
        }
    });
    r.native(NativeId::SET_ENTITY_COORDS, [](const Call& c) { moveTo(c, c.i(0), c.f(1), c.f(2), c.f(3)); });
    // Same as SET_ENTITY_COORDS in this simulation: the position given is taken as it is in both.
    r.native(NativeId::SET_ENTITY_COORDS_NO_OFFSET, [](const Call& c) { moveTo(c, c.i(0), c.f(1), c.f(2), c.f(3)); });
    r.native(NativeId::GET_OFFSET_FROM_ENTITY_IN_WORLD_COORDS, [](const Call& c) {
        const SimEntity* e = c.world.entities.find(c.i(0));
        if (e == nullptr) {
            c.returnVector(0, 0, 0);
            return;
        }
        const Vec3f p = offsetInWorld(*e, c.f(1), c.f(2), c.f(3));
        c.returnVector(p.x, p.y, p.z);
    });

    // --- Physics -------------------------------------------------------------------
    r.native(NativeId::FREEZE_ENTITY_POSITION, [](const Call& c) {
        if (SimEntity* e = changeable(c, c.i(0))) e->frozen = c.b(1);
    });
    r.native(NativeId::SET_ENTITY_LOD_DIST, [](const Call& c) {
        if (SimEntity* e = c.world.entities.find(c.i(0))) e->lodDistance = c.i(1);
    });
    r.native(NativeId::APPLY_FORCE_TO_ENTITY, [](const Call& c) {
        SimEntity* e = changeable(c, c.i(0));
        if (e == nullptr) return;
        AppliedForce f;
        f.frame = c.host.frame();
        f.forceType = c.i(1);
        f.force = Vec3f{c.f(2), c.f(3), c.f(4)};
        f.offset = Vec3f{c.f(5), c.f(6), c.f(7)};
        f.bone = c.i(8);
        f.directionRelative = c.b(9);
        f.ignoreUpVector = c.b(10);
        f.forceRelative = c.b(11);
        f.p12 = c.b(12);
        f.p13 = c.b(13);
        // Recorded before the frozen test, so a push on a frozen entity still shows up in the
        // record although its velocity stays unchanged.
        e->forces.push_back(f);
        if (e->frozen) return;
        // Works on a copy, because the recorded force has to stay as the script sent it.
        Vec3f d = f.force;
        if (f.directionRelative) {
            const float h = e->heading * DegToRad;
            // Turns the force from the entity's axes into the world's, about the vertical axis
            // alone. At heading 90 the cosine is about 0 and the sine 1, so a force of (0, 5, 0),
            // straight ahead, becomes (-5, 0, 0).
            d = Vec3f{d.x * std::cos(h) - d.y * std::sin(h), d.x * std::sin(h) + d.y * std::cos(h), d.z};
        }
        // The force is added whole, with no mass or frame time: two pushes of 5 along x give a
        // velocity of 10.
        e->velocity.x += d.x;
        e->velocity.y += d.y;
        e->velocity.z += d.z;
    });
    r.native(NativeId::LOAD_ALL_OBJECTS_NOW, [](const Call& c) { ++c.world.entities.loadAllObjectsNow; });

    // --- Vehicles ----------------------------------------------------------------------
    r.native(NativeId::GET_VEHICLE_MAX_NUMBER_OF_PASSENGERS, [](const Call& c) {
        const SimEntity* v = c.world.entities.find(c.i(0));
        c.returnInt(v != nullptr && v->kind == EntityKind::Vehicle ? v->passengers : 0);
    });
    r.native(NativeId::IS_VEHICLE_SEAT_FREE, [](const Call& c) {
        const SimEntity* v = c.world.entities.find(c.i(0));
        const int seat = c.i(1);
        // The range is tested before the occupant, so a seat the vehicle lacks is not reported as
        // free. With 3 passengers, seat 3 answers false, and so does -2.
        c.returnBool(v != nullptr && v->kind == EntityKind::Vehicle && seat >= -1 && seat < v->passengers &&
                     v->occupantOf(seat) == 0);
    });
    // Into an occupied seat the game puts the ped all the same and the occupant has to get out.
    r.native(NativeId::SET_PED_INTO_VEHICLE, [](const Call& c) {
        Entities& es = c.world.entities;
        SimEntity* ped = es.find(c.i(0));
        SimEntity* v = es.find(c.i(1));
        int seat = c.i(2);
        if (ped == nullptr || v == nullptr || v->kind != EntityKind::Vehicle || ped->kind != EntityKind::Ped) return;
        // Has to come before the range check: a full vehicle leaves seat at -2, which that check
        // then drops, so asking for a free seat displaces nobody.
        if (seat == AnyFreeSeat) seat = firstFreeSeat(*v);
        if (seat < -1 || seat >= v->passengers) return;
        const int occupant = v->occupantOf(seat);
        // A ped sent to the seat it already holds is not its own obstacle, and is neither put out
        // nor counted as displaced.
        if (occupant != 0 && occupant != ped->handle) {
            // The seat must be emptied first, since Entities::seat refuses one that is taken.
            es.leaveVehicle(occupant);
            ++es.occupantsDisplaced;
        }
        es.seat(ped->handle, v->handle, seat);
    });
    r.native(NativeId::SET_VEHICLE_COLOURS, [](const Call& c) {
        SimEntity* v = c.world.entities.find(c.i(0));
        if (v == nullptr || v->kind != EntityKind::Vehicle) return;
        v->primaryColour = c.i(1);
        v->secondaryColour = c.i(2);
    });
    // Plates hold eight characters in the game.
    r.native(NativeId::SET_VEHICLE_NUMBER_PLATE_TEXT, [](const Call& c) {
        SimEntity* v = c.world.entities.find(c.i(0));
        if (v == nullptr || v->kind != EntityKind::Vehicle) return;
        // Cuts by bytes: "ABCDEFGHIJ" becomes "ABCDEFGH", while shorter texts are kept whole,
        // without padding.
        v->plate = std::string(c.s(1)).substr(0, 8);
    });
    // The nearest vehicle within the radius (of the model, unless 0); the search flags are not modelled.
    r.native(NativeId::GET_CLOSEST_VEHICLE, [](const Call& c) {
        const float x = c.f(0), y = c.f(1), z = c.f(2), radius = c.f(3);
        const std::uint32_t model = c.u(4);
        // 0 doubles as "none found yet" and as the answer for no match; handles are counted up
        // from 0x100, so no vehicle has it.
        int best = 0;
        float bestDistance = 0;
        for (const SimEntity* v : c.world.entities.ofKind(EntityKind::Vehicle)) {
            if (model != 0 && v->model != model) continue;
            const float dx = v->position.x - x, dy = v->position.y - y, dz = v->position.z - z;
            const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
            // The radius itself still counts as inside. With radius 10 and vehicles at 10, 3 and
            // 3, the first is taken, then replaced by the second; the third is not nearer, so of
            // equals the earlier in the list stays.
            if (d <= radius && (best == 0 || d < bestDistance)) {
                best = v->handle;
                bestDistance = d;
            }
        }
        c.returnInt(best);
    });
    r.native(NativeId::NETWORK_EXPLODE_VEHICLE, [](const Call& c) {
        SimEntity* v = c.world.entities.find(c.i(0));
        if (v == nullptr || v->kind != EntityKind::Vehicle) {
            c.returnBool(false);
            return;
        }
        // The vehicle stays in the world with its handle valid, and a further call records another
        // explosion.
        v->exploded = true;
        Explosion x;
        x.frame = c.host.frame();
        // A copy of where the vehicle is now; moving it later does not shift the recorded
        // explosion.
        x.at = v->position;
        x.vehicle = v->handle;
        x.audible = c.b(1);
        x.invisible = c.b(2);
        c.world.effects.explosions.push_back(x);
        c.returnBool(true);
    });

    // --- Peds and their tasks --------------------------------------------------------
    r.native(NativeId::TASK_WARP_PED_INTO_VEHICLE, [](const Call& c) {
        Entities& es = c.world.entities;
        SimEntity* ped = es.find(c.i(0));
        if (ped == nullptr || ped->kind != EntityKind::Ped) return;
        PedTask t;
        t.kind = PedTask::WarpIntoVehicle;
        t.frame = c.host.frame();
        t.vehicle = c.i(1);
        t.seat = c.i(2);
        // The task keeps the seat as asked, even -2, while this copy is resolved to a real one.
        int seat = t.seat;
        if (const SimEntity* v = es.find(t.vehicle); v != nullptr && seat == AnyFreeSeat) seat = firstFreeSeat(*v);
        // Unlike SET_PED_INTO_VEHICLE, this pushes nobody out: a taken seat makes the warp fail.
        // The task is recorded either way, with the outcome in succeeded.
        t.succeeded = es.seat(ped->handle, t.vehicle, seat);
        ped->tasks.push_back(t);
    });
    // Puts the order on record and does no more: the ped is not seated or moved, and the vehicle
    // handle is stored without a check that it exists.
    r.native(NativeId::TASK_VEHICLE_MISSION_COORS_TARGET, [](const Call& c) {
        SimEntity* ped = c.world.entities.find(c.i(0));
        if (ped == nullptr || ped->kind != EntityKind::Ped) return;
        PedTask t;
        t.kind = PedTask::DriveToCoord;
        t.frame = c.host.frame();
        t.vehicle = c.i(1);
        t.target = Vec3f{c.f(2), c.f(3), c.f(4)};
        t.mission = c.i(5);
        t.cruiseSpeed = c.f(6);
        t.drivingStyle = c.i(7);
        t.targetReached = c.f(8);
        t.straightLineDistance = c.f(9);
        t.againstTraffic = c.b(10);
        ped->tasks.push_back(t);
    });
    // Also just a record; no targets are looked for and no fight takes place here.
    r.native(NativeId::TASK_COMBAT_HATED_TARGETS_AROUND_PED, [](const Call& c) {
        SimEntity* ped = c.world.entities.find(c.i(0));
        if (ped == nullptr || ped->kind != EntityKind::Ped) return;
        PedTask t;
        t.kind = PedTask::CombatHatedTargets;
        t.frame = c.host.frame();
        t.radius = c.f(1);
        t.combatFlags = c.i(2);
        ped->tasks.push_back(t);
    });
    r.native(NativeId::SET_PED_COMBAT_ABILITY, [](const Call& c) {
        SimEntity* ped = c.world.entities.find(c.i(0));
        if (ped != nullptr && ped->kind == EntityKind::Ped) ped->combatAbility = c.i(1);
    });
    r.native(NativeId::EXPLODE_PED_HEAD, [](const Call& c) {
        SimEntity* ped = c.world.entities.find(c.i(0));
        if (ped == nullptr || ped->kind != EntityKind::Ped) return;
        ped->dead = true;
        ped->killedWith = c.u(1);
    });
    // A ped's network id: its handle in this simulation, 0 for no ped.
    r.native(NativeId::PED_TO_NET, [](const Call& c) {
        const SimEntity* ped = c.world.entities.find(c.i(0));
        c.returnInt(ped != nullptr && ped->kind == EntityKind::Ped ? ped->handle : 0);
    });
}

}  // namespace sim
