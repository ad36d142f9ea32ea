// The simulated world's own rules that the features' tests rely on: the
// game's name hash, entity pools that crash when full, deleting, refused
// spawns, offsets by heading, the closest vehicle, the ground probe.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/host.h"
#include "host/natives.h"
#include "scenario/scenario.h"
#include "support/script_probe.h"

namespace {

class World : public ::testing::Test {
protected:
    sim::Host host;

    void TearDown() override { probe::stop(host); }

    void run(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            const std::string error = sim::runScenarioLine(host, line);
            ASSERT_TRUE(error.empty()) << line << ": " << error;
        }
    }

    // Runs `body` on the script in the next frame.
    void onScript(const std::function<void()>& body) {
        probe::start(host, body);
        host.runFrame();
        probe::stop(host);
    }
};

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
    run({"set pool-peds 10"});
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
    run({"spawn vehicle near kuruma2 10 0 0", "spawn vehicle far kuruma2 50 0 0", "set ground-height 20",
         "ground 100 100 5 42"});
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

}  // namespace
