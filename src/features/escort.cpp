#include "features/escort.h"

#include "features/entity_helpers.h"
#include "host/host.h"
#include "host/natives.h"
#include "text/messages.h"

namespace {
constexpr const char* NoWaypointError = "~r~Error:~s~ Es wurde kein Wegpunkt gesetzt!.";
constexpr int DriverPedType = 1;
constexpr float CarAboveDriver = 2.0f;
constexpr int LastSeatTried = 20;
constexpr std::uint32_t SpawnWaitMs = 10;

// The drive task: mission 4 at 20.0, driving style 786469 (0x000C0025),
// target reached within 20.0, straight-line distance 10.0.
void driveTo(Ped driver, Vehicle car, float x, float y, float z) {
    TASK_VEHICLE_MISSION_COORS_TARGET(driver, car, x, y, z, 4, 20.0f, 786469, 20.0f, 10.0f, true);
}
}  // namespace

// Neither model is requested before its spawn and no handle is tested: a
// spawn the game refuses gives 0, and the later steps act on it all the same.
void startEscort() {
    if (!IS_WAYPOINT_ACTIVE()) {
        showSubtitle(NoWaypointError);
        return;
    }
    const Blip blip = GET_FIRST_BLIP_INFO_ID(GET_WAYPOINT_BLIP_ENUM_ID());
    Vector3 target = GET_BLIP_INFO_ID_COORD(blip);
    // The ground height under the waypoint replaces its z, whatever the game answers.
    GET_GROUND_Z_FOR_3D_COORD(target.x, target.y, target.z, &target.z, false, false);
    const Vector3 spawn = GET_OFFSET_FROM_ENTITY_IN_WORLD_COORDS(PLAYER_PED_ID(), 0.0f, 5.0f, 1.0f);
    hostWait(SpawnWaitMs);

    const Ped driver = spawnPed(DriverPedType, GET_HASH_KEY("A_C_CHIMP"), spawn.x, spawn.y, spawn.z, 0.0f);
    const float heading = GET_ENTITY_HEADING(PLAYER_PED_ID());
    const Vehicle car = spawnVehicle(GET_HASH_KEY("KURUMA2"), spawn.x, spawn.y, spawn.z + CarAboveDriver, heading);
    requestEntityControl(car);
    SET_VEHICLE_COLOURS(car, 0, 0);
    SET_VEHICLE_NUMBER_PLATE_TEXT(car, "VIP");

    const int seat = firstFreeSeat(car, LastSeatTried);
    if (seat != NoFreeSeat) TASK_WARP_PED_INTO_VEHICLE(PLAYER_PED_ID(), car, seat);
    driveTo(driver, car, target.x, target.y, target.z);
}
