#include "features/escort.h"

#include "features/entity_helpers.h"
#include "host/host.h"
#include "host/natives.h"
#include "text/messages.h"

namespace {
constexpr const char* NoWaypointError = "~r~Error:~s~ Es wurde kein Wegpunkt gesetzt!.";
constexpr const char* NotCreatedError = "~r~Error:~s~ Escort konnte nicht erstellt werden.";
constexpr int DriverPedType = 1;
constexpr int DriverSeat = -1;
constexpr float CarAboveDriver = 2.0f;
constexpr int LastSeatTried = 20;
constexpr std::uint32_t SpawnWaitMs = 10;

// The drive task: mission 4 at 20.0, driving style 786469 (0x000C0025),
// target reached within 20.0, straight-line distance 10.0.
void driveTo(Ped driver, Vehicle car, float x, float y, float z) {
    TASK_VEHICLE_MISSION_COORS_TARGET(driver, car, x, y, z, 4, 20.0f, 786469, 20.0f, 10.0f, true);
}

void releaseModels(Hash driverModel, Hash carModel) {
    SET_MODEL_AS_NO_LONGER_NEEDED(driverModel);
    SET_MODEL_AS_NO_LONGER_NEEDED(carModel);
}

// The latest escort made: 0 until the first.
Ped latestDriver = 0;
Vehicle latestCar = 0;

// The new pair becomes the latest; the one before it, if any, goes back to the game.
void replaceLatest(Ped driver, Vehicle car) {
    Ped previousDriver = latestDriver;
    Vehicle previousCar = latestCar;
    if (previousDriver != 0) SET_PED_AS_NO_LONGER_NEEDED(&previousDriver);
    if (previousCar != 0) SET_VEHICLE_AS_NO_LONGER_NEEDED(&previousCar);
    latestDriver = driver;
    latestCar = car;
}
}  // namespace

// The game creates nothing of a model it does not have in memory, so both
// models are asked for and waited for together before anything is made; a
// pair that is not there after the wait gives the error and nothing else
// (the requests are let go again). The spawn point is read after that wait,
// where the character stands by then. The driver is put at the wheel first,
// so the seat search finds the driver's seat taken and gives the character
// the first free seat after it.
void startEscort() {
    if (!IS_WAYPOINT_ACTIVE()) {
        showSubtitle(NoWaypointError);
        return;
    }
    const Blip blip = GET_FIRST_BLIP_INFO_ID(GET_WAYPOINT_BLIP_ENUM_ID());
    Vector3 target = GET_BLIP_INFO_ID_COORD(blip);
    // The ground height under the waypoint replaces its z, whatever the game answers.
    GET_GROUND_Z_FOR_3D_COORD(target.x, target.y, target.z, &target.z, false, false);

    const Hash driverModel = GET_HASH_KEY("A_C_CHIMP");
    const Hash carModel = GET_HASH_KEY("KURUMA2");
    if (!loadModels({driverModel, carModel})) {
        releaseModels(driverModel, carModel);
        showSubtitle(NotCreatedError);
        return;
    }
    const Vector3 spawn = GET_OFFSET_FROM_ENTITY_IN_WORLD_COORDS(PLAYER_PED_ID(), 0.0f, 5.0f, 1.0f);
    hostWait(SpawnWaitMs);

    const Ped driver = spawnPed(DriverPedType, driverModel, spawn.x, spawn.y, spawn.z, 0.0f);
    const float heading = GET_ENTITY_HEADING(PLAYER_PED_ID());
    const Vehicle car = spawnVehicle(carModel, spawn.x, spawn.y, spawn.z + CarAboveDriver, heading);
    SET_PED_INTO_VEHICLE(driver, car, DriverSeat);
    releaseModels(driverModel, carModel);
    requestEntityControl(car);
    SET_VEHICLE_COLOURS(car, 0, 0);
    SET_VEHICLE_NUMBER_PLATE_TEXT(car, "VIP");

    const int seat = firstFreeSeat(car, LastSeatTried);
    if (seat != NoFreeSeat) TASK_WARP_PED_INTO_VEHICLE(PLAYER_PED_ID(), car, seat);
    driveTo(driver, car, target.x, target.y, target.z);
    // A pair the game refused altogether is no escort: the latest one stays.
    if (driver != 0 || car != 0) replaceLatest(driver, car);
}
