#include "features/entity_helpers.h"

#include <cstdint>

#include "host/game_timer.h"
#include "host/host.h"
#include "host/natives.h"

namespace {
// loadModel waits in steps of 5 ms for the model and gives up once 5 s of
// game time have passed since its first test, so a model the game never
// loads stops the menu for seconds, not for ever. The wait count is a
// second bound for a game timer that does not move (1000 waits of 5 ms).
constexpr std::uint32_t ModelWaitMs = 5;
constexpr std::uint32_t ModelLoadTimeoutMs = 5000;
constexpr int ModelMaxWaits = static_cast<int>(ModelLoadTimeoutMs / ModelWaitMs);

// requestEntityControl asks this often within the calling frame, then goes on regardless.
constexpr int ControlRequests = 13;

// Asks for the models in order and stops at the first one not in memory.
bool allInMemory(std::initializer_list<Hash> models) {
    for (const Hash model : models)
        if (!HAS_MODEL_LOADED(model)) return false;
    return true;
}
}  // namespace

Vehicle currentVehicle = 0;

bool loadModel(Hash model) { return loadModels({model}); }

bool loadModels(std::initializer_list<Hash> models) {
    for (const Hash model : models) REQUEST_MODEL(model);
    if (allInMemory(models)) return true;
    const std::uint32_t start = gameTimer();
    for (int waits = 0; waits < ModelMaxWaits; ++waits) {
        hostWait(ModelWaitMs);
        if (allInMemory(models)) return true;
        // Unsigned difference: correct across the timer's wrap-around.
        if (gameTimer() - start >= ModelLoadTimeoutMs) return false;
    }
    return false;
}

void requestEntityControl(Entity entity) {
    if (NETWORK_HAS_CONTROL_OF_ENTITY(entity)) return;
    for (int request = 0; request < ControlRequests; ++request) {
        NETWORK_REQUEST_CONTROL_OF_ENTITY(entity);
        if (NETWORK_HAS_CONTROL_OF_ENTITY(entity)) return;
    }
}

bool isPlayerInVehicle() { return IS_PED_IN_ANY_VEHICLE(PLAYER_PED_ID(), false); }

// The game numbers the passenger seats 0 to n - 1 for n passengers, so the
// seats to try are the driver's (-1) and those n.
int findFreeSeat() {
    const Vehicle vehicle = currentVehicle;
    return firstFreeSeat(vehicle, GET_VEHICLE_MAX_NUMBER_OF_PASSENGERS(vehicle) - 1);
}

int firstFreeSeat(Vehicle vehicle, int lastSeat) {
    for (int seat = -1; seat <= lastSeat; ++seat)
        if (IS_VEHICLE_SEAT_FREE(vehicle, seat, false)) return seat;
    return NoFreeSeat;
}

void seatPedInCurrentVehicle(Ped ped, int seat) {
    if (seat == NoFreeSeat) return;
    SET_PED_INTO_VEHICLE(ped, currentVehicle, seat);
}

Vec3 offsetFromEntity(Entity entity, float dx, float dy, float dz) {
    const Vector3 v = GET_OFFSET_FROM_ENTITY_IN_WORLD_COORDS(entity, dx, dy, dz);
    return Vec3{v.x, v.y, v.z};
}

float entityHeading(Entity entity) { return GET_ENTITY_HEADING(entity); }

void applyForce(Entity entity, const Vec3& force, const Vec3& offset, int bone) {
    APPLY_FORCE_TO_ENTITY(entity, 1, force.x, force.y, force.z, offset.x, offset.y, offset.z, bone, true, true, true,
                          false, true);
}

void setEntityRotation(Entity entity, float rx, float ry, float rz) { SET_ENTITY_ROTATION(entity, rx, ry, rz, 2, true); }

Object spawnObject(Hash model, float x, float y, float z) { return CREATE_OBJECT(model, x, y, z, true, true, false); }

void moveEntity(Entity entity, float x, float y, float z) {
    SET_ENTITY_COORDS_NO_OFFSET(entity, x, y, z, false, false, false);
}

Ped spawnPed(int pedType, Hash model, float x, float y, float z, float heading) {
    return CREATE_PED(pedType, model, x, y, z, heading, true, true);
}

Vehicle spawnVehicle(Hash model, float x, float y, float z, float heading) {
    return CREATE_VEHICLE(model, x, y, z, heading, true, true, false);
}

void addExplosion(float x, float y, float z, int type, float damageScale) {
    ADD_EXPLOSION(x, y, z, type, damageScale, true, false, 3.0f, false);
}
