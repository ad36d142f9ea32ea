// The natives that create, find, move, turn, push and delete entities, seat
// peds in vehicles and give peds tasks.
#include <cmath>
#include <string>

#include "core/host.h"
#include "core/registry.h"
#include "natives/modules.h"

namespace sim {

namespace {
// Headings are kept in degrees while std::cos and std::sin take radians: 90 becomes about 1.5708.
constexpr float DegToRad = 3.14159265358979f / 180.0f;
// It lies below the lowest real seat, -1, so it cannot be mistaken for one; firstFreeSeat also
// returns it when every seat is taken.
constexpr int AnyFreeSeat = -2;  // the game's seat number for "the first free seat"

// Whether a change the script makes to the entity takes effect.
bool mayChange(const Call& c, const SimEntity& e) { return !c.world.network.enforced || e.controlled; }

// The lookup for natives that need control of the entity. Null means either that the handle was
// not found or that the change may not take effect, and callers treat both as a silent no-op. With
// network.enforced off, every entity found is returned.
SimEntity* changeable(const Call& c, int handle) {
    SimEntity* e = c.world.entities.find(handle);
    return e != nullptr && mayChange(c, *e) ? e : nullptr;
}

// CREATE_PED, CREATE_VEHICLE, CREATE_OBJECT: 0 for a model not in memory; a
// full pool crashes the game, which ends the scenario.
SimEntity* createForScript(const Call& c, EntityKind kind, std::uint32_t model, Vec3f at, float heading) {
    Entities& es = c.world.entities;
    // The model is checked before the pool, so a model that is not loaded is counted as a refusal
    // even when the pool is full, and the scenario goes on.
    if (!c.world.streaming.loaded(model, c.host.frame(), es.usersOf(model))) {
        ++es.creationsRefused;
        return nullptr;
    }
    if (es.poolFull(kind))
        c.fail(std::string("game crash: the ") + entityKindName(kind) + " pool is full (" +
               std::to_string(es.capacity[static_cast<int>(kind)]) + " alive)");
    // The pointer returned refers to the stored entity, not a copy, so a caller can fill in more
    // fields, as CREATE_PED does with pedType.
    SimEntity& e = es.create(kind, model, at, heading, c.host.frame());
    e.createdByScript = true;
    e.missionEntity = true;
    // If createdControlled is false while the network is enforced, the script gets a valid handle,
    // but moves, forces and deletion have no effect until the entity becomes controlled.
    e.controlled = c.world.network.createdControlled;
    return &e;
}

// Tries the seats in rising order from -1 to passengers - 1. With passengers at 3 and seats -1 and
// 0 taken, it answers 1; with all four taken it answers AnyFreeSeat, which callers must not take
// for a usable seat.
int firstFreeSeat(const SimEntity& v) {
    for (int seat = -1; seat < v.passengers; ++seat)
        if (v.occupantOf(seat) == 0) return seat;
    return AnyFreeSeat;
}

// Clearing missionEntity means DELETE_ENTITY refuses the entity from now on, unless
// SET_ENTITY_AS_MISSION_ENTITY claims it again. Control is not required, and a handle that is not
// found is ignored.
void release(const Call& c, int handle) {
    if (SimEntity* e = c.world.entities.find(handle)) {
        e->noLongerNeeded = true;
        e->missionEntity = false;
    }
}

// Shared by both coordinate natives, which therefore place an entity at exactly the same point
// here.
void moveTo(const Call& c, int handle, float x, float y, float z) {
    if (SimEntity* e = changeable(c, handle)) c.world.entities.move(*e, Vec3f{x, y, z});
}
}  // namespace

// Registers the answers about the player and about visibility and vehicle state. The lookups take
// a handle of any kind and answer 0 or false when nothing is found.
void registerPlayerNatives(Registry& r) {
    r.native<NativeId::PLAYER_PED_ID>([](const Call& c) -> Ped { return c.world.entities.playerPed; });
    r.native<NativeId::PLAYER_ID>([](const Call& c) -> Player { return c.world.entities.playerIndex; });
    r.native<NativeId::GET_VEHICLE_PED_IS_IN>([](const Call& c, Ped ped, bool /*includeEntering*/) -> Vehicle {
        const SimEntity* pedEntity = c.world.entities.find(ped);
        // A ped in no vehicle has 0 here, so the script gets the same answer for a ped on foot and
        // for an unknown handle.
        return pedEntity != nullptr ? pedEntity->vehicle : 0;
    });
    r.native<NativeId::IS_ENTITY_VISIBLE>([](const Call& c, Entity entity) -> bool {
        const SimEntity* e = c.world.entities.find(entity);
        return e != nullptr && e->visible;
    });
    r.native<NativeId::SET_ENTITY_VISIBLE>([](const Call& c, Entity entity, bool toggle, bool /*p2*/) {
        // Uses find rather than changeable, so visibility can be set on an entity the script does
        // not control.
        if (SimEntity* e = c.world.entities.find(entity)) e->visible = toggle;
    });
    r.native<NativeId::IS_PED_IN_ANY_VEHICLE>([](const Call& c, Ped ped, bool /*atGetIn*/) -> bool {
        const SimEntity* pedEntity = c.world.entities.find(ped);
        return pedEntity != nullptr && pedEntity->vehicle != 0;
    });
}

// Registers the answers for entities of all kinds. Natives that move, turn, freeze or push go
// through changeable and so respect network control, and DELETE_ENTITY makes the same test itself.
// The others use find alone. Those specific to vehicles or peds also check the kind, because one
// handle space serves peds, vehicles and objects.
void registerEntityNatives(Registry& r) {
    // --- Creating and deleting ------------------------------------------------
    r.native<NativeId::CREATE_OBJECT>([](const Call& c, Hash modelHash, float x, float y, float z, bool /*isNetwork*/,
                                         bool /*bScriptHostObj*/, bool /*dynamic*/) -> Object {
        const SimEntity* e = createForScript(c, EntityKind::Object, modelHash, Vec3f{x, y, z}, 0.0f);
        return e != nullptr ? e->handle : 0;
    });
    r.native<NativeId::CREATE_PED>([](const Call& c, int pedType, Hash modelHash, float x, float y, float z,
                                      float heading, bool /*isNetwork*/, bool /*bScriptHostPed*/) -> Ped {
        SimEntity* e = createForScript(c, EntityKind::Ped, modelHash, Vec3f{x, y, z}, heading);
        // The pedType must be set after creation, since createForScript takes only what all kinds
        // share.
        if (e != nullptr) e->pedType = pedType;
        return e != nullptr ? e->handle : 0;
    });
    r.native<NativeId::CREATE_VEHICLE>([](const Call& c, Hash modelHash, float x, float y, float z, float heading,
                                          bool /*isNetwork*/, bool /*bScriptHostVeh*/, bool /*p7*/) -> Vehicle {
        const SimEntity* e = createForScript(c, EntityKind::Vehicle, modelHash, Vec3f{x, y, z}, heading);
        return e != nullptr ? e->handle : 0;
    });
    r.native<NativeId::SET_ENTITY_AS_MISSION_ENTITY>([](const Call& c, Entity entity, bool /*p1*/, bool /*p2*/) {
        if (SimEntity* e = c.world.entities.find(entity)) {
            // The reverse of release: both flags are set together, so a released entity can be
            // deleted by the script again.
            e->missionEntity = true;
            e->noLongerNeeded = false;
        }
    });
    // The game deletes only mission entities the script controls, and clears the handle it was given.
    r.native<NativeId::DELETE_ENTITY>([](const Call& c, Entity* entity) {
        int* handle = entity;
        Entities& es = c.world.entities;
        SimEntity* e = es.find(*handle);
        if (e == nullptr) return;
        // The player's ped is refused even when it is flagged as a mission entity. A refusal is
        // counted and leaves the script's handle unchanged, so the script can try again later.
        if (!e->missionEntity || e->handle == es.playerPed || !mayChange(c, *e)) {
            ++es.deletesRefused;
            return;
        }
        // Both calls read the handle through the script's pointer, so they must come before it is
        // set to 0.
        c.world.handleUse.entityDeleted(*handle);
        es.remove(*handle);
        *handle = 0;
    });
    // Handed back to the game: no longer the script's; the handle stays as it was. The game's
    // population clean-up removes released peds and vehicles far from the player (Entities::endFrame).
    r.native<NativeId::SET_OBJECT_AS_NO_LONGER_NEEDED>(
        [](const Call& c, Object* object) { release(c, *object); });
    r.native<NativeId::SET_PED_AS_NO_LONGER_NEEDED>([](const Call& c, Ped* ped) { release(c, *ped); });
    r.native<NativeId::SET_VEHICLE_AS_NO_LONGER_NEEDED>(
        [](const Call& c, Vehicle* vehicle) { release(c, *vehicle); });
    r.native<NativeId::DOES_ENTITY_EXIST>(
        [](const Call& c, Entity entity) -> bool { return c.world.entities.find(entity) != nullptr; });
    r.native<NativeId::IS_ENTITY_A_VEHICLE>([](const Call& c, Entity entity) -> bool {
        const SimEntity* e = c.world.entities.find(entity);
        return e != nullptr && e->kind == EntityKind::Vehicle;
    });

    // --- Position, heading, rotation -------------------------------------------
    r.native<NativeId::GET_ENTITY_COORDS>([](const Call& c, Entity entity, bool /*alive*/) -> Vector3 {
        const SimEntity* e = c.world.entities.find(entity);
        // An unknown handle answers the origin, which a script cannot tell from an entity that
        // really stands there.
        if (e != nullptr)
            return vector3(e->position.x, e->position.y, e->position.z);
        else
            return vector3(0, 0, 0);
    });
    r.native<NativeId::GET_ENTITY_HEADING>([](const Call& c, Entity entity) -> float {
        const SimEntity* e = c.world.entities.find(entity);
        return e != nullptr ? e->heading : 0.0f;
    });
    r.native<NativeId::SET_ENTITY_HEADING>([](const Call& c, Entity entity, float heading) {
        if (SimEntity* e = changeable(c, entity)) c.world.entities.setHeading(*e, heading);
    });
    r.native<NativeId::SET_ENTITY_ROTATION>(
        [](const Call& c, Entity entity, float pitch, float roll, float yaw, int /*rotationOrder*/, bool /*p5*/) {
            if (SimEntity* e = changeable(c, entity)) {
                // Yaw doubles as the heading, so both are updated. The rotation is written last,
                // so it ends up holding exactly the three angles given.
                c.world.entities.setHeading(*e, yaw);
                e->rotation = Vec3f{pitch, roll, yaw};
            }
        });
    r.native<NativeId::SET_ENTITY_COORDS>([](const Call& c, Entity entity, float xPos, float yPos, float zPos,
                                             bool /*xAxis*/, bool /*yAxis*/, bool /*zAxis*/,
                                             bool /*clearArea*/) { moveTo(c, entity, xPos, yPos, zPos); });
    r.native<NativeId::SET_ENTITY_COORDS_NO_OFFSET>([](const Call& c, Entity entity, float xPos, float yPos, float zPos,
                                                       bool /*xAxis*/, bool /*yAxis*/,
                                                       bool /*zAxis*/) { moveTo(c, entity, xPos, yPos, zPos); });
    r.native<NativeId::GET_OFFSET_FROM_ENTITY_IN_WORLD_COORDS>(
        [](const Call& c, Entity entity, float offsetX, float offsetY, float offsetZ) -> Vector3 {
            const SimEntity* e = c.world.entities.find(entity);
            if (e == nullptr) {
                return vector3(0, 0, 0);
            }
            // The offset is along the entity's own axes; the result is a world position, and the
            // entity itself does not move.
            const Vec3f p = offsetInWorld(*e, offsetX, offsetY, offsetZ);
            return vector3(p.x, p.y, p.z);
        });

    // --- Physics -------------------------------------------------------------------
    r.native<NativeId::FREEZE_ENTITY_POSITION>([](const Call& c, Entity entity, bool toggle) {
        if (SimEntity* e = changeable(c, entity)) e->frozen = toggle;
    });
    r.native<NativeId::SET_ENTITY_LOD_DIST>([](const Call& c, Entity entity, int value) {
        // Needs no control of the entity, unlike the freeze above.
        if (SimEntity* e = c.world.entities.find(entity)) e->lodDistance = value;
    });
    r.native<NativeId::APPLY_FORCE_TO_ENTITY>(
        [](const Call& c, Entity entity, int forceFlags, float x, float y, float z, float offX, float offY, float offZ,
           int boneIndex, bool isDirectionRel, bool ignoreUpVec, bool isForceRel, bool p12, bool p13) {
            SimEntity* e = changeable(c, entity);
            if (e == nullptr) return;
            AppliedForce f;
            f.frame = c.host.frame();
            f.forceType = forceFlags;
            f.force = Vec3f{x, y, z};
            f.offset = Vec3f{offX, offY, offZ};
            f.bone = boneIndex;
            f.directionRelative = isDirectionRel;
            f.ignoreUpVector = ignoreUpVec;
            f.forceRelative = isForceRel;
            f.p12 = p12;
            f.p13 = p13;
            // Recorded before the frozen test, so a force on a frozen entity still shows in its
            // list although its velocity stays the same.
            e->forces.push_back(f);
            if (e->frozen) return;
            // A copy is turned, so the recorded force keeps the values the script passed.
            Vec3f d = f.force;
            if (f.directionRelative) {
                const float h = e->heading * DegToRad;
                // Turns the force about the vertical axis by the heading. At heading 90 a force of
                // (0, 1, 0) becomes (-1, 0, 0), while z passes through unchanged. The new vector
                // is built completely from the old d before the assignment, so y does not use an
                // already turned x.
                d = Vec3f{d.x * std::cos(h) - d.y * std::sin(h), d.x * std::sin(h) + d.y * std::cos(h), d.z};
            }
            // The force is added to the velocity directly, without mass or frame time: a velocity
            // of 2 and a force of 3 give 5. Offset, bone and the remaining flags are recorded but
            // do not affect the sum.
            e->velocity.x += d.x;
            e->velocity.y += d.y;
            e->velocity.z += d.z;
        });
    r.native<NativeId::LOAD_ALL_OBJECTS_NOW>([](const Call& c) { ++c.world.entities.loadAllObjectsNow; });

    // --- Vehicles ----------------------------------------------------------------------
    r.native<NativeId::GET_VEHICLE_MAX_NUMBER_OF_PASSENGERS>([](const Call& c, Vehicle vehicle) -> int {
        const SimEntity* v = c.world.entities.find(vehicle);
        // The answer does not count seat -1, so a vehicle with passengers at 3 has four seats, -1
        // to 2.
        return v != nullptr && v->kind == EntityKind::Vehicle ? v->passengers : 0;
    });
    r.native<NativeId::IS_VEHICLE_SEAT_FREE>(
        [](const Call& c, Vehicle vehicle, int seatIndex, bool /*isTaskRunning*/) -> bool {
            const SimEntity* v = c.world.entities.find(vehicle);
            const int seat = seatIndex;
            // The range is tested before the occupant is asked for. With passengers at 3, seats -2
            // and 3 both answer false, so AnyFreeSeat is not resolved here.
            return v != nullptr && v->kind == EntityKind::Vehicle && seat >= -1 && seat < v->passengers &&
                   v->occupantOf(seat) == 0;
        });
    // Into an occupied seat the game puts the ped all the same and the occupant has to get out.
    r.native<NativeId::SET_PED_INTO_VEHICLE>([](const Call& c, Ped ped, Vehicle vehicle, int seatIndex) {
        Entities& es = c.world.entities;
        SimEntity* pedEntity = es.find(ped);
        SimEntity* v = es.find(vehicle);
        int seat = seatIndex;
        // All handles and kinds are checked first, so a bad call puts nobody out of a seat.
        if (pedEntity == nullptr || v == nullptr || v->kind != EntityKind::Vehicle ||
            pedEntity->kind != EntityKind::Ped)
            return;
        // In a full vehicle the seat stays AnyFreeSeat and the range test below turns the call
        // away, so asking for any free seat never displaces an occupant.
        if (seat == AnyFreeSeat) seat = firstFreeSeat(*v);
        if (seat < -1 || seat >= v->passengers) return;
        const int occupant = v->occupantOf(seat);
        // A ped already in the requested seat is not put out or counted as displaced. Anyone else
        // leaves before the new ped is seated.
        if (occupant != 0 && occupant != pedEntity->handle) {
            es.leaveVehicle(occupant);
            ++es.occupantsDisplaced;
        }
        es.seat(pedEntity->handle, v->handle, seat);
    });
    r.native<NativeId::SET_VEHICLE_COLOURS>([](const Call& c, Vehicle vehicle, int colorPrimary, int colorSecondary) {
        SimEntity* v = c.world.entities.find(vehicle);
        if (v == nullptr || v->kind != EntityKind::Vehicle) return;
        v->primaryColour = colorPrimary;
        v->secondaryColour = colorSecondary;
    });
    // Plates hold eight characters in the game.
    r.native<NativeId::SET_VEHICLE_NUMBER_PLATE_TEXT>([](const Call& c, Vehicle vehicle, const char* plateText) {
        SimEntity* v = c.world.entities.find(vehicle);
        if (v == nullptr || v->kind != EntityKind::Vehicle) return;
        // Cut, not refused: "ABCDEFGHIJ" becomes "ABCDEFGH", and a shorter text is kept without
        // padding.
        v->plate = std::string(plateText).substr(0, 8);
    });
    // The nearest vehicle within the radius (of the model, unless 0); the search flags are not modelled.
    r.native<NativeId::GET_CLOSEST_VEHICLE>(
        [](const Call& c, float x, float y, float z, float radius, Hash modelHash, int /*flags*/) -> Vehicle {
            const std::uint32_t model = modelHash;
            int best = 0;
            float bestDistance = 0;
            for (const SimEntity* v : c.world.entities.ofKind(EntityKind::Vehicle)) {
                // Model 0 matches every vehicle; otherwise the model must be equal.
                if (model != 0 && v->model != model) continue;
                const float dx = v->position.x - x, dy = v->position.y - y, dz = v->position.z - z;
                const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
                // While best is 0 nothing has been found and bestDistance means nothing, so the
                // first vehicle in range is taken as it is. The radius itself counts as inside,
                // and a tie keeps the earlier vehicle: with radius 10 and distances 12, 8, 5 and
                // 5, the third wins.
                if (d <= radius && (best == 0 || d < bestDistance)) {
                    best = v->handle;
                    bestDistance = d;
                }
            }
            return best;
        });
    r.native<NativeId::NETWORK_EXPLODE_VEHICLE>(
        [](const Call& c, Vehicle vehicle, bool isAudible, bool isInvisible, int /*netId*/) -> bool {
            SimEntity* v = c.world.entities.find(vehicle);
            if (v == nullptr || v->kind != EntityKind::Vehicle) {
                return false;
            }
            // Only the flag is set; the vehicle stays in the world and its handle remains usable.
            v->exploded = true;
            Explosion x;
            x.frame = c.host.frame();
            x.at = v->position;
            x.vehicle = v->handle;
            x.audible = isAudible;
            x.invisible = isInvisible;
            // Goes into the same list as ADD_EXPLOSION; the vehicle field tells which vehicle blew
            // up, and fields not set above keep their defaults.
            c.world.effects.explosions.push_back(x);
            return true;
        });

    // --- Peds and their tasks --------------------------------------------------------
    r.native<NativeId::TASK_WARP_PED_INTO_VEHICLE>([](const Call& c, Ped ped, Vehicle vehicle, int seat) {
        Entities& es = c.world.entities;
        SimEntity* pedEntity = es.find(ped);
        if (pedEntity == nullptr || pedEntity->kind != EntityKind::Ped) return;
        PedTask t;
        t.kind = PedTask::WarpIntoVehicle;
        t.frame = c.host.frame();
        t.vehicle = vehicle;
        // The task keeps the seat as the script asked for it, while the local into holds the one
        // actually tried. For a request of -2 with seat -1 taken and 0 free, the record says -2
        // and the ped is sent to 0.
        t.seat = seat;
        int into = t.seat;
        if (const SimEntity* v = es.find(t.vehicle); v != nullptr && into == AnyFreeSeat) into = firstFreeSeat(*v);
        // Unlike SET_PED_INTO_VEHICLE, this native puts no occupant out and leaves it to seat to
        // accept or refuse. A vehicle that is not found, or a full one with into still at -2, is
        // passed on too, and the outcome is stored.
        t.succeeded = es.seat(pedEntity->handle, t.vehicle, into);
        // Added after succeeded is set because the list takes a copy; failed warps are listed as
        // well.
        pedEntity->tasks.push_back(t);
    });
    r.native<NativeId::TASK_VEHICLE_MISSION_COORS_TARGET>(
        [](const Call& c, Ped ped, Vehicle vehicle, float x, float y, float z, int mission, float cruiseSpeed,
           int drivingStyle, float targetReached, float straightLineDistance, bool DriveAgainstTraffic) {
            SimEntity* pedEntity = c.world.entities.find(ped);
            if (pedEntity == nullptr || pedEntity->kind != EntityKind::Ped) return;
            PedTask t;
            // The drive is only recorded, in the order tasks were given; nothing here moves the
            // ped or the vehicle, and the vehicle handle is stored without being looked up.
            t.kind = PedTask::DriveToCoord;
            t.frame = c.host.frame();
            t.vehicle = vehicle;
            t.target = Vec3f{x, y, z};
            t.mission = mission;
            t.cruiseSpeed = cruiseSpeed;
            t.drivingStyle = drivingStyle;
            t.targetReached = targetReached;
            t.straightLineDistance = straightLineDistance;
            t.againstTraffic = DriveAgainstTraffic;
            pedEntity->tasks.push_back(t);
        });
    r.native<NativeId::TASK_COMBAT_HATED_TARGETS_AROUND_PED>([](const Call& c, Ped ped, float radius, int combatFlags) {
        SimEntity* pedEntity = c.world.entities.find(ped);
        if (pedEntity == nullptr || pedEntity->kind != EntityKind::Ped) return;
        PedTask t;
        // Also a record only: no targets are searched for and earlier tasks stay in the list.
        t.kind = PedTask::CombatHatedTargets;
        t.frame = c.host.frame();
        t.radius = radius;
        t.combatFlags = combatFlags;
        pedEntity->tasks.push_back(t);
    });
    r.native<NativeId::SET_PED_COMBAT_ABILITY>([](const Call& c, Ped ped, int abilityLevel) {
        SimEntity* pedEntity = c.world.entities.find(ped);
        if (pedEntity != nullptr && pedEntity->kind == EntityKind::Ped) pedEntity->combatAbility = abilityLevel;
    });
    r.native<NativeId::EXPLODE_PED_HEAD>([](const Call& c, Ped ped, Hash weaponHash) {
        SimEntity* pedEntity = c.world.entities.find(ped);
        if (pedEntity == nullptr || pedEntity->kind != EntityKind::Ped) return;
        // The ped is marked dead but not removed, so its handle can still be found and the script
        // still has to release or delete it.
        pedEntity->dead = true;
        pedEntity->killedWith = weaponHash;
    });
    // A ped's network id: its handle in this simulation, 0 for no ped.
    r.native<NativeId::PED_TO_NET>([](const Call& c, Ped ped) -> int {
        const SimEntity* pedEntity = c.world.entities.find(ped);
        // The kind is checked so that a vehicle or object handle answers 0 instead of passing for
        // a ped's network id.
        return pedEntity != nullptr && pedEntity->kind == EntityKind::Ped ? pedEntity->handle : 0;
    });
}

}  // namespace sim
