#include "features/massacre.h"

#include <cstddef>

#include "features/entity_helpers.h"
#include "host/natives.h"
#include "text/messages.h"

bool massacreOn = false;

namespace {
constexpr Hash FighterModel = 0xAC4B4506;
constexpr int MassacrePedType = 22;
constexpr Hash HeadExplosionWeapon = 0x13579279;
constexpr const char* AimedAtWarning = "~h~You~s~ are being aimed at. Taking care of it!";
constexpr int PlayerSlots = 30;
constexpr float SearchRadius = 400.0f;
constexpr int ClosestVehicleFlags = 4;
constexpr int PushBone = 1;

constexpr Vec3 PushForce{5.0f, 5.0f, 5.0f};
constexpr Vec3 AimerOffset{5.0f, 5.0f, 5.0f};
constexpr Vec3 SpawnOffset{5.0f, 13.0f, 6.5f};

constexpr int FirstExplosionType = 26;
constexpr float FirstExplosionScale = 4.0f;
constexpr int SecondExplosionType = 13;
constexpr float SecondExplosionScale = 8.0f;

// The entities the mode created and has not deleted yet, oldest first from
// `next` once the ring is full: the `count` slots before `next` are in use.
struct SpawnRing {
    Entity handles[MassacreKeptPeds];
    int capacity;
    int count;
    int next;
};
static_assert(MassacreKeptVehicles <= MassacreKeptPeds, "both rings fit the handle array");

SpawnRing keptVehicles{{}, MassacreKeptVehicles, 0, 0};
SpawnRing keptPeds{{}, MassacreKeptPeds, 0, 0};

// Before a spawn: true when the ring has room for one more. When the ring
// is full its oldest entity is deleted, unless the player sits in it (then
// the mode only forgets it). The entity leaves the ring only once the game
// says it no longer exists: a game that refuses the delete (no network
// control) keeps it alive, so it stays the oldest, is tried again before the
// next spawn, and the spawn waits. Forgetting it would let the mode fill the
// game's pool, and the game crashes on a spawn past a full pool.
bool makeRoom(SpawnRing& ring) {
    if (ring.count < ring.capacity) return true;
    const Entity oldest = ring.handles[ring.next];
    if (oldest != currentVehicle && DOES_ENTITY_EXIST(oldest)) {
        requestEntityControl(oldest);
        SET_ENTITY_AS_MISSION_ENTITY(oldest, true, true);
        Entity deleted = oldest;
        DELETE_ENTITY(&deleted);
        if (DOES_ENTITY_EXIST(oldest)) return false;
    }
    ring.handles[ring.next] = 0;
    --ring.count;
    return true;
}

// A spawn the game refused (handle 0) leaves nothing to remember.
void remember(SpawnRing& ring, Entity entity) {
    if (entity == 0) return;
    ring.handles[ring.next] = entity;
    ring.next = (ring.next + 1) % ring.capacity;
    ++ring.count;
}

// The game creates nothing of a model it does not have in memory: a model
// that is not there is asked for, and this frame's spawn of it is skipped.
// Nothing waits; the spawn comes in a later frame that draws the model again.
bool modelReady(Hash model) {
    if (HAS_MODEL_LOADED(model)) return true;
    REQUEST_MODEL(model);
    return false;
}

// The game's range (1, 10) has an exclusive upper bound, so entry 10 is never drawn.
Hash drawModel(const MassacreModels& models) { return massacreModel(models, GET_RANDOM_INT_IN_RANGE(1, 10)); }

void push(Entity entity, const Vec3& offset) {
    applyForce(entity, PushForce, offset, PushBone);
}

// Three draws a, b, c, then the point c to the right of, b ahead of and a above the entity.
Vec3 randomNearbyPoint(Entity entity) {
    const float a = GET_RANDOM_FLOAT_IN_RANGE(0.4f, 20.0f);
    const float b = GET_RANDOM_FLOAT_IN_RANGE(5.0f, 25.0f);
    const float c = GET_RANDOM_FLOAT_IN_RANGE(5.0f, 25.0f);
    return offsetFromEntity(entity, c, b, a);
}

// Every player aiming at the character is pushed; the warning shows once a frame.
void answerAimers(Ped ped) {
    bool warned = false;
    for (Player i = 0; i < PlayerSlots; ++i) {
        if (!IS_PLAYER_TARGETTING_ENTITY(i, ped) && !IS_PLAYER_FREE_AIMING_AT_ENTITY(i, ped)) continue;
        if (!warned) {
            showSubtitle(AimedAtWarning);
            warned = true;
        }
        push(GET_PLAYER_PED(i), AimerOffset);
    }
}
}  // namespace

Hash massacreModel(const MassacreModels& models, int drawn) {
    if (drawn < 1) drawn = 1;
    if (drawn > MassacreModelChoices) drawn = MassacreModelChoices;
    return models[static_cast<std::size_t>(drawn - 1)];
}

// One frame, seventeen random draws in this order, whether its spawns are
// made or skipped, so a skipped spawn leaves the numbers drawn unchanged:
//   1-3 P1 near the character     4 vehicle model   5 vehicle heading
//   6 ped model   7-9 P2 near the character   10 ped heading
//   11-13 P3 near the first ped   14-16 P4 near the first ped   17 fighter heading
// A spawn is skipped while its model is not in memory, or while a refused
// delete keeps its kind at the bound; nothing then acts on the entity it
// would have made. A spawn that was made is acted on whatever handle the
// game gave. P3 and P4 are taken near the character when there is no first
// ped: offsets from no entity would be offsets from the map's origin.
void massacreTick() {
    const Ped ped = PLAYER_PED_ID();
    const Vec3 p1 = randomNearbyPoint(ped);
    answerAimers(ped);

    const Vehicle closest = GET_CLOSEST_VEHICLE(p1.x, p1.y, p1.z, SearchRadius, 0, ClosestVehicleFlags);
    if (DOES_ENTITY_EXIST(closest)) push(closest, SpawnOffset);

    const Hash vehicleModel = drawModel(MassacreVehicleModels);
    const float vehicleHeading = GET_RANDOM_FLOAT_IN_RANGE(0.0f, 360.0f);
    if (modelReady(vehicleModel) && makeRoom(keptVehicles)) {
        const Vehicle car = spawnVehicle(vehicleModel, p1.x, p1.y, p1.z, vehicleHeading);
        remember(keptVehicles, car);
        push(car, SpawnOffset);
        NETWORK_EXPLODE_VEHICLE(car, true, true, 1);
    }

    const Hash pedModel = drawModel(MassacrePedModels);
    const Vec3 p2 = randomNearbyPoint(ped);
    const float pedHeading = GET_RANDOM_FLOAT_IN_RANGE(0.0f, 360.0f);
    // A delete the game refused stops this frame's ped spawns: the fighter
    // does not try the same delete again.
    bool pedRoom = true;
    Entity around = ped;  // where P3 and P4 are taken: the first ped, once there is one
    if (modelReady(pedModel)) {
        pedRoom = makeRoom(keptPeds);
        if (pedRoom) {
            const Ped first = spawnPed(MassacrePedType, pedModel, p2.x, p2.y, p2.z, pedHeading);
            remember(keptPeds, first);
            push(first, SpawnOffset);
            EXPLODE_PED_HEAD(first, HeadExplosionWeapon);
            if (first != 0) around = first;
        }
    }
    addExplosion(p2.x, p2.y, p2.z, FirstExplosionType, FirstExplosionScale);

    const Vec3 p3 = randomNearbyPoint(around);
    addExplosion(p3.x, p3.y, p3.z, SecondExplosionType, SecondExplosionScale);

    const Vec3 p4 = randomNearbyPoint(around);
    const float fighterHeading = GET_RANDOM_FLOAT_IN_RANGE(0.0f, 360.0f);
    if (modelReady(FighterModel) && pedRoom && makeRoom(keptPeds)) {
        const Ped second = spawnPed(MassacrePedType, FighterModel, p4.x, p4.y, p4.z, fighterHeading);
        remember(keptPeds, second);
        PED_TO_NET(second);
        SET_PED_COMBAT_ABILITY(second, 100);
        TASK_COMBAT_HATED_TARGETS_AROUND_PED(second, SearchRadius, 0);
    }
}
