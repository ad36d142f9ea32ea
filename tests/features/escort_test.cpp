// "Erstelle Escort" over whole frames: the error without a waypoint, the car
// and driver sent to the ground under the waypoint, the seat search, and a
// car the game refuses.
#include "feature_menu.h"

namespace {

constexpr Hash Chimp = 0xA8683715;
constexpr Hash Kuruma2 = 0x187D938D;

class Escort : public FeatureMenuTest {
protected:
    // The escort does not ask for its models: they are in memory here, as in a kinder game.
    void SetUp() override {
        FeatureMenuTest::SetUp();
        run({"model in a_c_chimp", "model in kuruma2"});
    }
    std::vector<const sim::SimEntity*> created(sim::EntityKind kind) const {
        return host.world.entities.ofKind(kind, true);
    }
    std::vector<int> seatsTried() const {
        std::vector<int> seats;
        for (const sim::CallRecord* c : calls(NativeId::IS_VEHICLE_SEAT_FREE)) seats.push_back(static_cast<int>(c->num(1)));
        return seats;
    }
};

TEST_F(Escort, WithoutAWaypointOnlyTheErrorIsShown) {
    openGameOptions();
    activate("Erstelle Escort");
    run({"frames 2"});
    ASSERT_FALSE(host.world.screen.subtitles.empty());
    EXPECT_EQ(host.world.screen.subtitles.back().text, "~r~Error:~s~ Es wurde kein Wegpunkt gesetzt!.");
    EXPECT_EQ(host.world.screen.subtitles.back().durationMs, 2000u);
    EXPECT_TRUE(calls(NativeId::GET_FIRST_BLIP_INFO_ID).empty());
    EXPECT_TRUE(calls(NativeId::CREATE_PED).empty());
    EXPECT_TRUE(calls(NativeId::CREATE_VEHICLE).empty());
}

// The car is made 2 above the driver's spot with the player's heading, the
// player warps into the driver's seat (the first tried), and the driver,
// who stays outside, is sent to the ground height under the waypoint.
TEST_F(Escort, CarAndDriverAreSentToTheGroundUnderTheWaypoint) {
    run({"waypoint 1500 -800 300", "ground 1500 -800 50 42.5", "player at 100 200 30 200"});
    openGameOptions();
    const sim::Vec3f s = sim::offsetInWorld(entities().player(), 0.0f, 5.0f, 1.0f);  // before the warp moves the player
    const std::uint32_t frame = activate("Erstelle Escort");
    EXPECT_TRUE(calls(NativeId::CREATE_PED, frame).empty()) << "the spawns wait 10 ms first";
    run({"frames 1"});
    EXPECT_EQ(calls(NativeId::CREATE_PED, frame + 1).size(), 1u);

    const sim::SimEntity& player = entities().player();
    const auto peds = created(sim::EntityKind::Ped);
    const auto cars = created(sim::EntityKind::Vehicle);
    ASSERT_EQ(peds.size(), 1u);
    ASSERT_EQ(cars.size(), 1u);
    const sim::SimEntity& driver = *peds[0];
    const sim::SimEntity& car = *cars[0];

    EXPECT_EQ(driver.model, Chimp);
    EXPECT_EQ(driver.pedType, 1);
    EXPECT_EQ(driver.heading, 0.0f) << "only the car takes the player's heading";
    EXPECT_NEAR(driver.position.x, s.x, 1e-3);
    EXPECT_NEAR(driver.position.y, s.y, 1e-3);
    EXPECT_NEAR(driver.position.z, s.z, 1e-3);
    EXPECT_EQ(driver.vehicle, 0) << "nobody puts the driver into the car";

    EXPECT_EQ(car.model, Kuruma2);
    EXPECT_FLOAT_EQ(car.heading, 200.0f);
    EXPECT_NEAR(car.position.z, s.z + 2.0f, 1e-3);
    EXPECT_EQ(car.plate, "VIP");
    EXPECT_EQ(car.primaryColour, 0);
    EXPECT_EQ(car.secondaryColour, 0);

    EXPECT_EQ(seatsTried(), std::vector<int>{-1});
    EXPECT_EQ(car.occupantOf(-1), player.handle);
    EXPECT_EQ(player.vehicle, car.handle);

    ASSERT_EQ(driver.tasks.size(), 1u);
    const sim::PedTask& drive = driver.tasks[0];
    EXPECT_EQ(drive.kind, sim::PedTask::DriveToCoord);
    EXPECT_EQ(drive.vehicle, car.handle);
    EXPECT_EQ(drive.target.x, 1500.0f);
    EXPECT_EQ(drive.target.y, -800.0f);
    EXPECT_EQ(drive.target.z, 42.5f) << "the ground, not the waypoint's own 300";
    EXPECT_EQ(drive.mission, 4);
    EXPECT_EQ(drive.cruiseSpeed, 20.0f);
    EXPECT_EQ(drive.drivingStyle, 786469);
    EXPECT_EQ(drive.targetReached, 20.0f);
    EXPECT_EQ(drive.straightLineDistance, 10.0f);
    EXPECT_TRUE(drive.againstTraffic);

    // Again: another pair, the first stays; the player moves to the new car.
    run({"frames 1"});
    press("VK_NUMPAD5");
    run({"frames 1"});
    EXPECT_EQ(created(sim::EntityKind::Ped).size(), 2u);
    EXPECT_EQ(created(sim::EntityKind::Vehicle).size(), 2u);
    EXPECT_EQ(entities().player().vehicle, created(sim::EntityKind::Vehicle)[1]->handle);
}

// The action yields once, right after it has read the spawn point: the
// waypoint, the ground probe (from the waypoint's own height) and the spawn
// point in the frame of the activation, everything else in the next frame,
// before the page draws its remaining rows.
TEST_F(Escort, TheOneWaitFallsBetweenTheSpawnPointAndTheSpawns) {
    run({"waypoint 1500 -800 300", "ground 1500 -800 50 42.5"});
    openGameOptions();
    const std::uint32_t frame = activate("Erstelle Escort");
    run({"frames 1"});

    std::vector<std::string> before;
    bool begun = false;
    for (const std::string& name : namesInFrame(frame)) {
        begun = begun || name == "IS_WAYPOINT_ACTIVE";
        if (begun) before.push_back(name);
    }
    EXPECT_EQ(before, (std::vector<std::string>{"IS_WAYPOINT_ACTIVE", "GET_WAYPOINT_BLIP_ENUM_ID",
                                                "GET_FIRST_BLIP_INFO_ID", "GET_BLIP_INFO_ID_COORD",
                                                "GET_GROUND_Z_FOR_3D_COORD", "PLAYER_PED_ID",
                                                "GET_OFFSET_FROM_ENTITY_IN_WORLD_COORDS"}))
        << "nothing after the spawn point in the frame of the activation";

    const std::vector<std::string> after = namesInFrame(frame + 1);
    const std::vector<std::string> spawns{"GET_HASH_KEY", "CREATE_PED", "PLAYER_PED_ID", "GET_ENTITY_HEADING",
                                          "GET_HASH_KEY", "CREATE_VEHICLE", "NETWORK_HAS_CONTROL_OF_ENTITY",
                                          "SET_VEHICLE_COLOURS", "SET_VEHICLE_NUMBER_PLATE_TEXT",
                                          "IS_VEHICLE_SEAT_FREE", "PLAYER_PED_ID", "TASK_WARP_PED_INTO_VEHICLE",
                                          "TASK_VEHICLE_MISSION_COORS_TARGET"};
    ASSERT_GE(after.size(), spawns.size());
    EXPECT_EQ(std::vector<std::string>(after.begin(), after.begin() + static_cast<std::ptrdiff_t>(spawns.size())),
              spawns);

    const auto probe = calls(NativeId::GET_GROUND_Z_FOR_3D_COORD, frame);
    ASSERT_EQ(probe.size(), 1u);
    EXPECT_EQ(probe[0]->num(0), 1500.0);
    EXPECT_EQ(probe[0]->num(1), -800.0);
    EXPECT_EQ(probe[0]->num(2), 300.0) << "probed from the waypoint's own height";
    EXPECT_EQ(probe[0]->num(3), 42.5) << "the ground written back";
    const auto offset = calls(NativeId::GET_OFFSET_FROM_ENTITY_IN_WORLD_COORDS, frame);
    ASSERT_EQ(offset.size(), 1u);
    EXPECT_EQ(offset[0]->num(0), entities().playerPed);
    EXPECT_EQ(offset[0]->num(1), 0.0);
    EXPECT_EQ(offset[0]->num(2), 5.0);
    EXPECT_EQ(offset[0]->num(3), 1.0);
    const auto hashed = calls(NativeId::GET_HASH_KEY, frame + 1);
    ASSERT_EQ(hashed.size(), 2u);
    EXPECT_EQ(hashed[0]->str(0), "A_C_CHIMP");
    EXPECT_EQ(hashed[1]->str(0), "KURUMA2");
}

TEST_F(Escort, WithoutGroundTheDriveTaskGetsWhatTheGameLeftInTheHeight) {
    run({"waypoint 1500 -800 300", "set ground-height none"});
    openGameOptions();
    activate("Erstelle Escort");
    run({"frames 1"});
    const auto peds = created(sim::EntityKind::Ped);
    ASSERT_EQ(peds.size(), 1u);
    ASSERT_EQ(peds[0]->tasks.size(), 1u);
    EXPECT_EQ(peds[0]->tasks[0].target.z, 0.0f);
}

// A car the game refuses (its model not in memory) leaves handle 0: the
// seat search tries every seat from -1 to 20 on it, warps nobody, and the
// drive task goes out all the same.
TEST_F(Escort, RefusedCarIsSearchedFromMinusOneToTwentyAndNobodyMoves) {
    run({"waypoint 10 10 100", "model out kuruma2"});
    openGameOptions();
    activate("Erstelle Escort");
    run({"frames 1"});
    EXPECT_TRUE(created(sim::EntityKind::Vehicle).empty());
    std::vector<int> all;
    for (int seat = -1; seat <= 20; ++seat) all.push_back(seat);
    EXPECT_EQ(seatsTried(), all);
    for (const sim::CallRecord* c : calls(NativeId::IS_VEHICLE_SEAT_FREE)) EXPECT_EQ(c->num(0), 0);
    EXPECT_TRUE(calls(NativeId::TASK_WARP_PED_INTO_VEHICLE).empty());
    EXPECT_EQ(entities().player().vehicle, 0);
    EXPECT_EQ(calls(NativeId::NETWORK_REQUEST_CONTROL_OF_ENTITY).size(), 13u);
    const auto drive = calls(NativeId::TASK_VEHICLE_MISSION_COORS_TARGET);
    ASSERT_EQ(drive.size(), 1u);
    EXPECT_EQ(drive[0]->num(1), 0);
}

}  // namespace
