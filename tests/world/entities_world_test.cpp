// The simulated world's own rules that the features' tests rely on: the
// game's name hash, entity pools that crash when full, deleting, refused
// spawns, offsets by heading, the closest vehicle, the ground probe; and
// what the tests of a hostile game need: a camera the game refuses, the
// count of calls naming a handle the plug-in deleted, the world summary.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/host.h"
#include "host/natives.h"
#include "scenario/scenario.h"
#include "support/script_probe.h"
#include "world/handle_use.h"
#include "world/summary.h"
#include "core/handle_checks.h"
#include "world_fixture.h"

namespace {

using World = WorldTest;
using sim::EntityKind;

TEST_F(World, HashKeyIsTheGamesOneAtATimeHashOfTheLowerCasedName) {
    const struct {
        const char* name;
        Hash hash;
    } cases[] = {
        {"weapon_pistol", 0x1B06D571}, {"WEAPON_PISTOL", 0x1B06D571}, {"A_C_CHIMP", 0xA8683715},
        {"a_c_chimp", 0xA8683715},     {"KURUMA2", 0x187D938D},       {"weapon_unarmed", 0xA2719263},
    };
    for (const auto& c : cases) {
        Hash got = 0;
        onScript([&] { got = GET_HASH_KEY(c.name); });
        EXPECT_EQ(got, c.hash) << c.name;
    }
    EXPECT_FALSE(host.failed()) << host.failure();
}

// A script that keeps every ped it creates crashes the game at the first
// ped past the pool, as massacre mode would without its bound.
TEST_F(World, CreatingPastAFullPoolCrashesTheGame) {
    run({"set pool-peds 10", "model in 0x644AC75E"});
    int created = 0;
    probe::start(host, [&] {
        for (int n = 0; n < 20; ++n)
            if (CREATE_PED(22, 0x644AC75E, 0, 0, 0, 0, true, true) != 0) ++created;
    });
    host.runFrame();
    EXPECT_TRUE(host.failed());
    EXPECT_NE(host.failure().find("game crash: the ped pool is full (10 alive)"), std::string::npos)
        << host.failure();
    EXPECT_EQ(created, 9) << "the player's ped takes one place";
    EXPECT_EQ(host.world.entities.live(sim::EntityKind::Ped), 10);
}

TEST_F(World, DeletingAMissionEntityFreesItsPlaceAndClearsTheHandle) {
    run({"set pool-vehicles 2", "spawn vehicle parked kuruma2 0 0 0"});
    int first = 0, afterDelete = -1, second = 0, parked = host.world.entities.resolve("parked");
    onScript([&] {
        first = CREATE_VEHICLE(0x187D938D, 1, 1, 1, 0, true, true, false);
        afterDelete = first;
        DELETE_ENTITY(&afterDelete);
        second = CREATE_VEHICLE(0x187D938D, 1, 1, 1, 0, true, true, false);
        DELETE_ENTITY(&parked);  // a world vehicle, not the script's: refused
    });
    ASSERT_FALSE(host.failed()) << host.failure();
    EXPECT_NE(first, 0);
    EXPECT_EQ(afterDelete, 0);
    EXPECT_EQ(host.world.entities.find(first), nullptr) << "the old handle is stale";
    EXPECT_NE(second, 0);
    EXPECT_NE(second, first) << "handles are never reused";
    EXPECT_NE(host.world.entities.find(parked), nullptr);
    EXPECT_EQ(host.world.entities.deletesRefused, 1);
}

// The game's population clean-up: what the script released goes once it is
// past the clean-up distance from the player (a ped, a car), unless it is an
// object or the car the player sits in; what it still holds, or lies within
// the distance, stays. The distance is a setting.
TEST_F(World, ReleasedPedsAndVehiclesFarFromThePlayerAreCleanedUp) {
    run({"model in a_c_chimp", "model in kuruma2", "model in prop_container_01a", "player at 0 0 0"});
    const struct {
        const char* what;
        EntityKind kind;
        float x;
        bool release;
        bool gone;
    } cases[] = {
        {"a released ped far away", EntityKind::Ped, 400, true, true},
        {"a released car far away", EntityKind::Vehicle, 301, true, true},
        {"a released car within the distance", EntityKind::Vehicle, 299, true, false},
        {"a released object far away", EntityKind::Object, 400, true, false},
        {"a ped the script holds far away", EntityKind::Ped, 400, false, false},
    };
    std::vector<int> made;
    onScript([&] {
        for (const auto& c : cases) {
            int e = c.kind == EntityKind::Ped ? CREATE_PED(4, GET_HASH_KEY("a_c_chimp"), c.x, 0, 0, 0, false, false)
                    : c.kind == EntityKind::Vehicle
                        ? CREATE_VEHICLE(GET_HASH_KEY("kuruma2"), c.x, 0, 0, 0, false, false, false)
                        : CREATE_OBJECT(GET_HASH_KEY("prop_container_01a"), c.x, 0, 0, false, false, false);
            made.push_back(e);
            if (!c.release) continue;
            if (c.kind == EntityKind::Ped) SET_PED_AS_NO_LONGER_NEEDED(&e);
            if (c.kind == EntityKind::Vehicle) SET_VEHICLE_AS_NO_LONGER_NEEDED(&e);
            if (c.kind == EntityKind::Object) SET_OBJECT_AS_NO_LONGER_NEEDED(&e);
            EXPECT_EQ(e, made.back()) << c.what << ": the handle is left as it was";
        }
    });
    ASSERT_FALSE(host.failed()) << host.failure();
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const sim::SimEntity* e = host.world.entities.find(made[n]);
        EXPECT_EQ(e == nullptr, cases[n].gone) << cases[n].what;
        if (e != nullptr) {
            EXPECT_EQ(e->missionEntity, !cases[n].release) << cases[n].what;
        }
    }
    EXPECT_EQ(host.world.entities.cleanedUp, 2);

    // A shorter distance reaches the car at 299.
    run({"set cleanup-distance 100", "frames 1"});
    EXPECT_EQ(host.world.entities.find(made[2]), nullptr) << "the car at 299";
    for (const char* bad : {"set cleanup-distance -1", "set cleanup-distance far"})
        EXPECT_FALSE(sim::runScenarioLine(host, bad).empty()) << bad;
}

// Numbers in scenario lines are decimal and must fit what they set: one
// that does not fails its line, where a cast used to make it another number
// (4294967297 frames ran one, seat 4294967295 was the driver's) and a float
// could be nan or inf. A leading 0 is not octal; codes may be hex.
TEST_F(World, ScenarioNumbersAreDecimalAndOnesThatDoNotFitFailTheirLine) {
    for (const char* bad : {
             "frames 4294967297", "frames 4294967296", "frames 2147483648", "frames -1", "frames 0x10", "frames 1e3",
             "frames 99999999999999999999", "frames +", "wait 4294967296", "wait 0x10", "waypoint 1e400 0 0",
             "waypoint nan 0 0", "waypoint 0 inf 0", "waypoint 0x1p3 0 0", "waypoint 1e 0 0", "waypoint . 0 0",
             "spawn ped p a_c_chimp nan nan nan", "player respawn nan 0 0", "player at 1 2 3 -inf",
             "gameplay-cam nan 0 0 0 0 0", "set frame-ms 08x", "set tick 4294967296", "set timer-scale nan",
             "set screen 4294967312x720", "set screen +5x5", "set clock 99999999999:00", "set clock 12:5e1",
             "player enter-vehicle adder 4294967295", "other-player 4294967297 aim both", "key tap 0x100000000",
             "ground 0 0 1e39 0", "set cleanup-distance 1e39"})
        EXPECT_FALSE(sim::runScenarioLine(host, bad).empty()) << bad;
    EXPECT_TRUE(host.world.entities.labels.count("p") == 0);
    EXPECT_EQ(host.world.players.slot(1)->present, false);

    const std::uint32_t before = host.frame();
    run({"frames 010", "waypoint -1.5e2 +2 .5", "set clock 07:05:09", "set screen 1280x720"});
    EXPECT_EQ(host.frame() - before, 10u) << "010 is ten";
    EXPECT_EQ(host.world.waypoint.position.x, -150.0f);
    EXPECT_EQ(host.world.waypoint.position.y, 2.0f);
    EXPECT_EQ(host.world.waypoint.position.z, 0.5f);
    EXPECT_EQ(host.world.clock.hours * 3600 + host.world.clock.minutes * 60 + host.world.clock.seconds,
              7 * 3600 + 5 * 60 + 9);
    EXPECT_EQ(host.world.screen.width, 1280);
    std::uint32_t code = 0;
    EXPECT_TRUE(sim::keyCodeFromName("0x64", code) && code == 0x64);
    EXPECT_TRUE(sim::keyCodeFromName("100", code) && code == 100);
}

TEST_F(World, ModelsOutOfMemoryOrUnknownAreNotSpawned) {
    run({"model out kuruma2", "model unknown a_c_chimp", "set model-load-frames 0"});
    int car = -1, chimp = -1, carAfterRequest = -1;
    onScript([&] {
        car = CREATE_VEHICLE(0x187D938D, 0, 0, 0, 0, true, true, false);
        chimp = CREATE_PED(1, 0xA8683715, 0, 0, 0, 0, true, true);
        REQUEST_MODEL(0x187D938D);
        carAfterRequest = CREATE_VEHICLE(0x187D938D, 0, 0, 0, 0, true, true, false);
    });
    EXPECT_EQ(car, 0);
    EXPECT_EQ(chimp, 0);
    EXPECT_NE(carAfterRequest, 0);
}

TEST_F(World, ClosestVehicleAndGroundAreFoundWithinTheirLimits) {
    run({"player at 0 0 0", "spawn vehicle near kuruma2 10 0 0", "spawn vehicle far kuruma2 50 0 0",
         "set ground-height 20", "ground 100 100 5 42"});
    int closest = 0, none = -1;
    float underPatch = -1, belowProbe = -1;
    bool foundUnder = false, foundBelow = true;
    onScript([&] {
        closest = GET_CLOSEST_VEHICLE(0, 0, 0, 400.0f, 0, 4);
        none = GET_CLOSEST_VEHICLE(0, 0, 0, 5.0f, 0, 4);
        foundUnder = GET_GROUND_Z_FOR_3D_COORD(101, 99, 1000, &underPatch, false, false);
        foundBelow = GET_GROUND_Z_FOR_3D_COORD(0, 0, 10, &belowProbe, false, false);
    });
    EXPECT_EQ(closest, host.world.entities.resolve("near"));
    EXPECT_EQ(none, 0);
    EXPECT_TRUE(foundUnder);
    EXPECT_FLOAT_EQ(underPatch, 42.0f);
    EXPECT_FALSE(foundBelow) << "the ground lies above the probe";
    EXPECT_FLOAT_EQ(belowProbe, 0.0f);
}

// --- A hostile game ----------------------------------------------------------

TEST_F(World, ARefusedCameraIsNotMade) {
    run({"set camera-refused on"});
    Cam cam = -1;
    bool exists = true;
    onScript([&] {
        cam = CREATE_CAM("DEFAULT_SCRIPTED_CAMERA", true);
        exists = DOES_CAM_EXIST(cam);
        SET_CAM_ACTIVE(cam, true);
    });
    EXPECT_EQ(cam, 0);
    EXPECT_FALSE(exists);
    const sim::WorldSummary s = sim::summarize(host.world);
    EXPECT_EQ(s.cameras, 0);
    EXPECT_EQ(s.camerasRefused, 1);

    run({"set camera-refused off"});
    onScript([&] { cam = CREATE_CAM("DEFAULT_SCRIPTED_CAMERA", true); });
    EXPECT_NE(cam, 0);
    EXPECT_EQ(sim::summarize(host.world).cameras, 1);
}

// The parameters that name a handle come from the native table's types.
TEST_F(World, HandleParametersAreReadFromTheNativeTable) {
    using sim::HandleParam;
    const struct {
        NativeId id;
        int param;
        HandleParam kind;
    } cases[] = {
        {NativeId::APPLY_FORCE_TO_ENTITY, 0, HandleParam::Entity},
        {NativeId::APPLY_FORCE_TO_ENTITY, 1, HandleParam::None},
        {NativeId::EXPLODE_PED_HEAD, 0, HandleParam::Entity},
        {NativeId::SET_PED_INTO_VEHICLE, 1, HandleParam::Entity},
        {NativeId::SET_PED_INTO_VEHICLE, 2, HandleParam::None},
        {NativeId::DELETE_ENTITY, 0, HandleParam::EntityRef},
        {NativeId::SET_OBJECT_AS_NO_LONGER_NEEDED, 0, HandleParam::EntityRef},
        {NativeId::SET_PED_AS_NO_LONGER_NEEDED, 0, HandleParam::EntityRef},
        {NativeId::SET_VEHICLE_AS_NO_LONGER_NEEDED, 0, HandleParam::EntityRef},
        {NativeId::ATTACH_CAM_TO_ENTITY, 0, HandleParam::Cam},
        {NativeId::ATTACH_CAM_TO_ENTITY, 1, HandleParam::Entity},
        {NativeId::DOES_ENTITY_EXIST, 0, HandleParam::None},
        {NativeId::DOES_CAM_EXIST, 0, HandleParam::None},
        {NativeId::CREATE_PED, 0, HandleParam::None},
        {NativeId::GET_PLAYER_PED, 0, HandleParam::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sim::handleParam(c.id, c.param), c.kind) << nativeInfo(c.id).name << " parameter " << c.param;
}

// Only a handle the plug-in's own delete made stale counts; asking whether it
// exists does not, nor does a handle the game removed or refused to delete.
TEST_F(World, CallsNamingAHandleThePluginDeletedAreCounted) {
    run({"spawn ped worldPed a_c_chimp 0 0 0"});
    const int worldPed = host.world.entities.resolve("worldPed");
    const struct {
        const char* what;
        std::function<void()> body;
        int counted;
    } cases[] = {
        {"moving a ped after deleting it",
         [] {
             Ped ped = CREATE_PED(4, GET_HASH_KEY("a_c_chimp"), 1, 2, 3, 0, false, false);
             const Ped kept = ped;
             DELETE_ENTITY(&ped);
             SET_ENTITY_COORDS(kept, 0, 0, 0, false, false, false, false);
         },
         1},
        {"deleting it twice",
         [] {
             Ped ped = CREATE_PED(4, GET_HASH_KEY("a_c_chimp"), 1, 2, 3, 0, false, false);
             Ped copy = ped;
             DELETE_ENTITY(&ped);
             DELETE_ENTITY(&copy);
         },
         1},
        {"asking whether it exists",
         [] {
             Ped ped = CREATE_PED(4, GET_HASH_KEY("a_c_chimp"), 1, 2, 3, 0, false, false);
             const Ped kept = ped;
             DELETE_ENTITY(&ped);
             (void)DOES_ENTITY_EXIST(kept);
         },
         0},
        {"a ped the game would not delete",
         [worldPed] {
             Ped ped = worldPed;
             DELETE_ENTITY(&ped);
             (void)GET_ENTITY_COORDS(worldPed, true);
         },
         0},
        {"a camera after it was destroyed",
         [] {
             const Cam cam = CREATE_CAM("DEFAULT_SCRIPTED_CAMERA", true);
             DESTROY_CAM(cam, false);
             (void)DOES_CAM_EXIST(cam);
             SET_CAM_ACTIVE(cam, false);
         },
         1},
    };
    for (const auto& c : cases) {
        const int before = host.world.handleUse.callsOnDeleted;
        onScript(c.body);
        EXPECT_EQ(host.world.handleUse.callsOnDeleted - before, c.counted) << c.what;
    }
    ASSERT_FALSE(host.world.handleUse.first.empty());
    EXPECT_EQ(host.world.handleUse.first[0].id, NativeId::SET_ENTITY_COORDS);

    // A handle that a scenario removed is stale too, but the plug-in did not delete it.
    run({"delete worldPed"});
    const int before = host.world.handleUse.callsOnDeleted;
    onScript([worldPed] { (void)GET_ENTITY_COORDS(worldPed, true); });
    EXPECT_EQ(host.world.handleUse.callsOnDeleted, before);
}

// The record of deleted handles keeps runs of handles: random deletes and
// hand-outs again answer as a plain set of handles would, and deletes in
// the order the handles were given join into one run, however many.
TEST(HandleUse, KeepsRunsThatAnswerAsASetOfHandles) {
    sim::HandleUse use;
    std::set<int> reference;
    std::mt19937 random(7);
    for (int step = 0; step < 20000; ++step) {
        const int handle = std::uniform_int_distribution<int>(1, 300)(random);
        if (random() % 3 != 0) {
            use.entityDeleted(handle);
            reference.insert(handle);
        } else {
            use.entityHandedOut(handle);
            reference.erase(handle);
        }
        if (step % 997 != 0) continue;
        std::size_t runs = 0;
        for (int h = 0; h <= 301; ++h) {
            ASSERT_EQ(use.entityDeletedByPlugin(h), reference.count(h) == 1) << "handle " << h << ", step " << step;
            runs += reference.count(h) == 1 && reference.count(h - 1) == 0 ? 1 : 0;
        }
        ASSERT_EQ(use.deletedRuns(), runs) << "step " << step;
    }

    sim::HandleUse inOrder;
    for (int handle = 0x100; handle < 0x100 + 1000000; ++handle) inOrder.entityDeleted(handle);
    EXPECT_EQ(inOrder.deletedRuns(), 1u);
    EXPECT_TRUE(inOrder.entityDeletedByPlugin(0x100 + 999999));
    EXPECT_FALSE(inOrder.entityDeletedByPlugin(0x100 + 1000000));
}

TEST_F(World, TheSummaryCountsWhatLivesAndWhoMadeIt) {
    // The chimp spawned by the world keeps its model in memory; the container's is asked for.
    run({"spawn vehicle car kuruma2 5 5 0", "spawn ped chimp a_c_chimp 0 0 0", "model in prop_container_01a"});
    onScript([] {
        const Hash model = GET_HASH_KEY("a_c_chimp");
        for (int n = 0; n < 3; ++n) CREATE_PED(4, model, 1, 2, 3, 0, false, false);
        CREATE_OBJECT(GET_HASH_KEY("prop_container_01a"), 0, 0, 0, false, false, false);
        const Cam cam = CREATE_CAM("DEFAULT_SCRIPTED_CAMERA", true);
        SET_CAM_ACTIVE(cam, true);
        RENDER_SCRIPT_CAMS(true, false, 3000, true, false, 0);
        CREATE_CAM("DEFAULT_SCRIPTED_CAMERA", true);
        REQUEST_PTFX_ASSET();
    });
    onScript([] { START_PARTICLE_FX_LOOPED_AT_COORD("scr_fm_mp_missioncreator", 0, 0, 0, 0, 0, 0, 1, false, false, false, false); });
    run({"delete chimp"});
    const sim::WorldSummary s = sim::summarize(host.world);
    EXPECT_EQ(s.script(sim::EntityKind::Ped), 3);
    EXPECT_EQ(s.world(sim::EntityKind::Ped), 1) << "the player's character; the chimp was removed";
    EXPECT_EQ(s.script(sim::EntityKind::Vehicle), 0);
    EXPECT_EQ(s.world(sim::EntityKind::Vehicle), 1);
    EXPECT_EQ(s.script(sim::EntityKind::Object), 1);
    EXPECT_EQ(s.cameras, 2);
    EXPECT_EQ(s.activeCameras, 1);
    EXPECT_TRUE(s.renderingScriptCams);
    EXPECT_EQ(s.loopedEffects, 1);

    std::ostringstream report;
    host.report = &report;
    run({"show"});
    const std::string shown = report.str();
    for (const char* line :
         {"world: peds 3 by the script, 1 by the world; vehicles 0 by the script, 1 by the world; objects 1 by the "
          "script, 0 by the world\n",
          "cameras: 2 scripted (1 active), script cameras rendered\n", "effects: 1 looped\n",
          "refused: deletes 0, cameras 0, creations 0 (model not in memory)\n", "deleted handles: 0 calls name one\n"})
        EXPECT_NE(shown.find(line), std::string::npos) << line << "in:\n" << shown;
}

}  // namespace
