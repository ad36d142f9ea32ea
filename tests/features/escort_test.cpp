// "Erstelle Escort" over whole frames, in a game that has neither model in
// memory until asked: the error without a waypoint, the wait for the pair of
// models, the car and the chimp at its wheel sent to the ground under the
// waypoint with the player beside it, and the error when a model never comes.
#include <algorithm>

#include "feature_menu.h"

namespace {

constexpr Hash Chimp = 0xA8683715;
constexpr Hash Kuruma2 = 0x187D938D;
constexpr const char* NotCreated = "~r~Error:~s~ Escort konnte nicht erstellt werden.";

class Escort : public FeatureMenuTest {
protected:
    std::vector<const sim::SimEntity*> created(sim::EntityKind kind) const {
        return host.world.entities.ofKind(kind, true);
    }
    std::vector<int> seatsTried() const {
        std::vector<int> seats;
        for (const sim::CallRecord* c : calls(NativeId::IS_VEHICLE_SEAT_FREE)) seats.push_back(static_cast<int>(c->num(1)));
        return seats;
    }
    const sim::ModelState& model(Hash hash) { return host.world.streaming.state(hash); }
    // Runs frames until the game-options page is drawn whole again; the game time that took.
    std::uint64_t untilTheMenuIsBack(int maxFrames) {
        const std::uint64_t from = host.gameTime();
        run({"frames 1"});
        for (int n = 0; n < maxFrames && !hasText("YouTube: Vexlor"); ++n) run({"frames 1"});
        EXPECT_TRUE(hasText("YouTube: Vexlor")) << "the menu is not back after " << maxFrames << " frames";
        return host.gameTime() - from;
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
    EXPECT_TRUE(calls(NativeId::REQUEST_MODEL).empty()) << "no model is asked for without a waypoint";
    EXPECT_TRUE(calls(NativeId::CREATE_PED).empty());
    EXPECT_TRUE(calls(NativeId::CREATE_VEHICLE).empty());
}

// Both models out of memory and 30 frames from arriving: one activation
// waits for the pair, then makes the car with the chimp at the wheel, puts
// the player in the first seat after the driver's and sends the car off.
TEST_F(Escort, ModelsThatTakeThirtyFramesAreWaitedForAndTheChimpDrivesThePlayer) {
    run({"set model-load-frames 30", "waypoint 1500 -800 300"});
    openGameOptions();
    const std::uint32_t frame = activate("Erstelle Escort");
    ASSERT_EQ(calls(NativeId::REQUEST_MODEL, frame).size(), 2u);
    EXPECT_EQ(calls(NativeId::REQUEST_MODEL, frame)[0]->num(0), Chimp);
    EXPECT_EQ(calls(NativeId::REQUEST_MODEL, frame)[1]->num(0), Kuruma2);
    untilTheMenuIsBack(60);

    EXPECT_EQ(calls(NativeId::REQUEST_MODEL).size(), 2u) << "each model is asked for once";
    const auto peds = calls(NativeId::CREATE_PED);
    ASSERT_EQ(peds.size(), 1u);
    EXPECT_GE(peds[0]->frame, frame + 30) << "nothing is made before the models are in memory";
    EXPECT_LE(peds[0]->frame, frame + 32) << "the spawns follow the models' arrival";
    EXPECT_EQ(entities().creationsRefused, 0);

    const auto cars = created(sim::EntityKind::Vehicle);
    const auto drivers = created(sim::EntityKind::Ped);
    ASSERT_EQ(cars.size(), 1u);
    ASSERT_EQ(drivers.size(), 1u);
    const sim::SimEntity& car = *cars[0];
    const sim::SimEntity& driver = *drivers[0];
    EXPECT_EQ(driver.model, Chimp);
    EXPECT_EQ(car.model, Kuruma2);
    EXPECT_EQ(car.occupantOf(-1), driver.handle);
    EXPECT_EQ(car.occupantOf(0), entities().playerPed);
    EXPECT_EQ(seatsTried(), (std::vector<int>{-1, 0})) << "the driver's seat is taken";
    EXPECT_EQ(entities().occupantsDisplaced, 0);
    ASSERT_EQ(driver.tasks.size(), 1u);
    EXPECT_EQ(driver.tasks[0].kind, sim::PedTask::DriveToCoord);
    EXPECT_EQ(driver.tasks[0].vehicle, car.handle);
    EXPECT_EQ(driver.tasks[0].target.x, 1500.0f);

    const auto seated = calls(NativeId::SET_PED_INTO_VEHICLE);
    ASSERT_EQ(seated.size(), 1u);
    EXPECT_EQ(seated[0]->num(0), driver.handle);
    EXPECT_EQ(seated[0]->num(1), car.handle);
    EXPECT_EQ(seated[0]->num(2), -1);
    // Both models are let go once, after both spawns; the game keeps them while the two live.
    EXPECT_EQ(model(Chimp).releases, 1);
    EXPECT_EQ(model(Kuruma2).releases, 1);
}

// The car is made 2 above the driver's spot with the player's heading, the
// driver is made there with heading 0 and put at the wheel, and the drive
// goes to the ground height under the waypoint.
TEST_F(Escort, CarAndDriverAreSentToTheGroundUnderTheWaypoint) {
    // The waypoint lies past the game's render distance of 400: the ground is known that far here.
    run({"set ground-distance 5000", "waypoint 1500 -800 300", "ground 1500 -800 50 42.5", "player at 100 200 30 200"});
    openGameOptions();
    const sim::Vec3f s = sim::offsetInWorld(entities().player(), 0.0f, 5.0f, 1.0f);  // before the warp moves the player
    activate("Erstelle Escort");
    untilTheMenuIsBack(30);

    const auto peds = created(sim::EntityKind::Ped);
    const auto cars = created(sim::EntityKind::Vehicle);
    ASSERT_EQ(peds.size(), 1u);
    ASSERT_EQ(cars.size(), 1u);
    const sim::SimEntity& driver = *peds[0];
    const sim::SimEntity& car = *cars[0];

    const auto made = calls(NativeId::CREATE_PED);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->num(0), 1) << "ped type";
    EXPECT_EQ(made[0]->num(1), Chimp);
    EXPECT_NEAR(made[0]->num(2), s.x, 1e-3);
    EXPECT_NEAR(made[0]->num(3), s.y, 1e-3);
    EXPECT_NEAR(made[0]->num(4), s.z, 1e-3);
    EXPECT_EQ(made[0]->num(5), 0.0) << "only the car takes the player's heading";
    EXPECT_EQ(driver.pedType, 1);
    EXPECT_EQ(driver.vehicle, car.handle);

    EXPECT_EQ(car.model, Kuruma2);
    EXPECT_FLOAT_EQ(car.heading, 200.0f);
    EXPECT_NEAR(car.position.z, s.z + 2.0f, 1e-3);
    EXPECT_EQ(car.plate, "VIP");
    EXPECT_EQ(car.primaryColour, 0);
    EXPECT_EQ(car.secondaryColour, 0);
    EXPECT_EQ(entities().player().vehicle, car.handle);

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

    EXPECT_TRUE(calls(NativeId::SET_PED_AS_NO_LONGER_NEEDED).empty()) << "the first escort has none before it";
    EXPECT_TRUE(calls(NativeId::SET_VEHICLE_AS_NO_LONGER_NEEDED).empty());

    // Again: the models are still in memory (the pair lives), so no wait;
    // another pair, the player moves to the new car, and the first pair is
    // handed back to the game once the second is on its way (it stays while
    // it is near the player). The second stays the script's.
    const int firstDriver = driver.handle, firstCar = car.handle;
    const std::uint32_t again = press("VK_NUMPAD5");
    run({"frames 1"});
    EXPECT_EQ(calls(NativeId::CREATE_PED, again + 1).size(), 1u);
    const auto both = created(sim::EntityKind::Vehicle);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(created(sim::EntityKind::Ped).size(), 2u);
    EXPECT_EQ(entities().player().vehicle, both[1]->handle);
    EXPECT_EQ(both[0]->occupantOf(-1), peds[0]->handle) << "the first driver keeps its car";
    EXPECT_EQ(both[1]->occupantOf(-1), created(sim::EntityKind::Ped)[1]->handle);
    const auto pedReleased = calls(NativeId::SET_PED_AS_NO_LONGER_NEEDED);
    const auto carReleased = calls(NativeId::SET_VEHICLE_AS_NO_LONGER_NEEDED);
    ASSERT_EQ(pedReleased.size(), 1u);
    ASSERT_EQ(carReleased.size(), 1u);
    EXPECT_EQ(pedReleased[0]->num(0), firstDriver);
    EXPECT_EQ(carReleased[0]->num(0), firstCar);
    const std::vector<std::string> names = namesInFrame(pedReleased[0]->frame);
    const auto driveCall = std::find(names.begin(), names.end(), "TASK_VEHICLE_MISSION_COORS_TARGET");
    ASSERT_NE(driveCall, names.end());
    EXPECT_EQ(std::vector<std::string>(driveCall + 1, std::min(driveCall + 3, names.end())),
              (std::vector<std::string>{"SET_PED_AS_NO_LONGER_NEEDED", "SET_VEHICLE_AS_NO_LONGER_NEEDED"}))
        << "released right after the new drive task";
    EXPECT_TRUE(entities().find(firstDriver)->noLongerNeeded);
    EXPECT_TRUE(entities().find(firstCar)->noLongerNeeded);
    EXPECT_TRUE(both[1]->missionEntity);
    EXPECT_TRUE(created(sim::EntityKind::Ped)[1]->missionEntity);
}

// Three hours of escorts, the player somewhere else each time: the script
// holds one pair, each earlier pair leaves the world once the player is far
// from it, and the pools stay far from full.
TEST_F(Escort, ThreeHundredEscortsLeaveTheScriptOnePairAndTheWorldBounded) {
    run({"waypoint 1500 -800 300"});
    openGameOptions();
    activate("Erstelle Escort");
    untilTheMenuIsBack(30);
    int mostPeds = 0, mostVehicles = 0;
    for (int n = 1; n < 300; ++n) {
        run({"player at " + std::to_string(n % 2 * 1000) + " 0 30"});
        press("VK_NUMPAD5");
        run({"frames 1"});
        mostPeds = std::max(mostPeds, entities().live(sim::EntityKind::Ped));
        mostVehicles = std::max(mostVehicles, entities().live(sim::EntityKind::Vehicle));
    }
    EXPECT_EQ(calls(NativeId::TASK_VEHICLE_MISSION_COORS_TARGET).size(), 300u);
    int scriptsPeds = 0, scriptsCars = 0;
    for (const auto& [handle, e] : entities().all) {
        if (!e.missionEntity) continue;
        scriptsPeds += e.kind == sim::EntityKind::Ped ? 1 : 0;
        scriptsCars += e.kind == sim::EntityKind::Vehicle ? 1 : 0;
    }
    EXPECT_EQ(scriptsPeds, 1);
    EXPECT_EQ(scriptsCars, 1);
    EXPECT_EQ(entities().cleanedUp, 2 * 299);
    EXPECT_LE(mostPeds, 3) << "the player, the latest driver, the one before until the frame ends";
    EXPECT_LE(mostVehicles, 2);
    EXPECT_EQ(entities().player().vehicle, created(sim::EntityKind::Vehicle).back()->handle);
}

// The calls from the activation to the drive task, a '|' where a frame
// ends: the waypoint and the ground, then both models asked for and tested
// frame by frame against the game timer (the chimp first; the car's model
// only once the chimp is in), the spawn point once both are in, the one
// 10 ms wait, and the rest.
TEST_F(Escort, TheSpawnPointIsReadOnceTheModelsAreInAndTheSpawnsFollowTheOneWait) {
    run({"set ground-distance 5000", "waypoint 1500 -800 300", "ground 1500 -800 50 42.5"});
    openGameOptions();
    const std::uint32_t frame = activate("Erstelle Escort");
    untilTheMenuIsBack(30);

    std::vector<std::string> names;
    bool begun = false, done = false;
    for (std::uint32_t f = frame; f <= host.frame() && !done; ++f) {
        for (const std::string& name : namesInFrame(f)) {
            begun = begun || name == "IS_WAYPOINT_ACTIVE";
            if (!begun || done) continue;
            names.push_back(name);
            done = name == "TASK_VEHICLE_MISSION_COORS_TARGET";
        }
        if (begun && !done) names.emplace_back("|");
    }
    const std::string Has = "HAS_MODEL_LOADED", Timer = "GET_GAME_TIMER";
    EXPECT_EQ(names, (std::vector<std::string>{
                         "IS_WAYPOINT_ACTIVE", "GET_WAYPOINT_BLIP_ENUM_ID", "GET_FIRST_BLIP_INFO_ID",
                         "GET_BLIP_INFO_ID_COORD", "GET_GROUND_Z_FOR_3D_COORD", "GET_HASH_KEY", "GET_HASH_KEY",
                         "REQUEST_MODEL", "REQUEST_MODEL", Has, Timer, "|", Has, Timer, "|", Has, Timer, "|", Has, Has,
                         "PLAYER_PED_ID",
                         "GET_OFFSET_FROM_ENTITY_IN_WORLD_COORDS", "|", "CREATE_PED", "PLAYER_PED_ID",
                         "GET_ENTITY_HEADING", "CREATE_VEHICLE", "SET_PED_INTO_VEHICLE",
                         "SET_MODEL_AS_NO_LONGER_NEEDED", "SET_MODEL_AS_NO_LONGER_NEEDED",
                         "NETWORK_HAS_CONTROL_OF_ENTITY", "SET_VEHICLE_COLOURS", "SET_VEHICLE_NUMBER_PLATE_TEXT",
                         "IS_VEHICLE_SEAT_FREE", "IS_VEHICLE_SEAT_FREE", "PLAYER_PED_ID",
                         "TASK_WARP_PED_INTO_VEHICLE", "TASK_VEHICLE_MISSION_COORS_TARGET"}));

    const auto probe = calls(NativeId::GET_GROUND_Z_FOR_3D_COORD, frame);
    ASSERT_EQ(probe.size(), 1u);
    EXPECT_EQ(probe[0]->num(0), 1500.0);
    EXPECT_EQ(probe[0]->num(1), -800.0);
    EXPECT_EQ(probe[0]->num(2), 300.0) << "probed from the waypoint's own height";
    EXPECT_EQ(probe[0]->num(3), 42.5) << "the ground written back";
    const auto offset = calls(NativeId::GET_OFFSET_FROM_ENTITY_IN_WORLD_COORDS);
    ASSERT_EQ(offset.size(), 1u);
    EXPECT_EQ(offset[0]->num(0), entities().playerPed);
    EXPECT_EQ(offset[0]->num(1), 0.0);
    EXPECT_EQ(offset[0]->num(2), 5.0);
    EXPECT_EQ(offset[0]->num(3), 1.0);
    const auto hashed = calls(NativeId::GET_HASH_KEY, frame);
    ASSERT_EQ(hashed.size(), 2u);
    EXPECT_EQ(hashed[0]->str(0), "A_C_CHIMP");
    EXPECT_EQ(hashed[1]->str(0), "KURUMA2");
    const auto tested = calls(NativeId::HAS_MODEL_LOADED);
    ASSERT_EQ(tested.size(), 5u);
    for (std::size_t n = 0; n < 4; ++n) EXPECT_EQ(tested[n]->num(0), Chimp) << "test " << n;
    EXPECT_EQ(tested[4]->num(0), Kuruma2);
}

TEST_F(Escort, WithoutGroundTheDriveTaskGetsWhatTheGameLeftInTheHeight) {
    run({"waypoint 1500 -800 300", "set ground-height none"});
    openGameOptions();
    activate("Erstelle Escort");
    untilTheMenuIsBack(30);
    const auto peds = created(sim::EntityKind::Ped);
    ASSERT_EQ(peds.size(), 1u);
    ASSERT_EQ(peds[0]->tasks.size(), 1u);
    EXPECT_EQ(peds[0]->tasks[0].target.z, 0.0f);
}

// Either model never comes: one wait of 5 s of game time for the pair,
// then only the error; nothing is made, no seat is tried, and both
// requests are let go.
class EscortModelNeverLoads : public Escort, public ::testing::WithParamInterface<const char*> {};

TEST_P(EscortModelNeverLoads, OnlyTheErrorIsShownAndTheMenuIsBackInAboutFiveSeconds) {
    run({"waypoint 10 10 100", std::string("model unknown ") + GetParam()});
    openGameOptions();
    activate("Erstelle Escort");
    run({"frames 100"});
    EXPECT_TRUE(drawn().rects.empty()) << "the menu stands still while the escort waits";
    const std::uint64_t waited = 100 * host.frameMs + untilTheMenuIsBack(400);
    EXPECT_GE(waited, 5000u);
    EXPECT_LE(waited, 5000u + 3 * host.frameMs);

    ASSERT_FALSE(host.world.screen.subtitles.empty());
    EXPECT_EQ(host.world.screen.subtitles.back().text, NotCreated);
    EXPECT_EQ(host.world.screen.subtitles.back().durationMs, 2000u);
    EXPECT_TRUE(calls(NativeId::CREATE_PED).empty());
    EXPECT_TRUE(calls(NativeId::CREATE_VEHICLE).empty());
    EXPECT_TRUE(calls(NativeId::IS_VEHICLE_SEAT_FREE).empty());
    EXPECT_TRUE(calls(NativeId::TASK_VEHICLE_MISSION_COORS_TARGET).empty());
    EXPECT_TRUE(calls(NativeId::GET_OFFSET_FROM_ENTITY_IN_WORLD_COORDS).empty());
    EXPECT_EQ(entities().player().vehicle, 0);
    EXPECT_EQ(calls(NativeId::REQUEST_MODEL).size(), 2u) << "the requests are not repeated";
    EXPECT_EQ(model(Chimp).releases, 1);
    EXPECT_EQ(model(Kuruma2).releases, 1);
}

INSTANTIATE_TEST_SUITE_P(EitherModel, EscortModelNeverLoads, ::testing::Values("a_c_chimp", "kuruma2"));

}  // namespace
