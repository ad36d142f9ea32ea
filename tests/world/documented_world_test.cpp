// The simulated game answering as the game's native documentation and its
// default PC bindings say: free aim beside a lock-on, the time scale's
// maximum, the numeric keypad flying aircraft and submarines, death and
// respawn, and the ground beyond the render distance (STRING_TO_INT is
// tried in tests/screen).
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "core/host.h"
#include "host/natives.h"
#include "scenario/scenario.h"
#include "world/summary.h"
#include "world_fixture.h"

namespace {

// Tests of a single story use the fixture's `host`. Those that loop over seeds or cases build a
// new `sim::Host` for each, so that no setting, key or counter carries over to the next.
class DocumentedWorld : public WorldTest {
protected:
    // Looked up again on every call, because a respawn replaces the player's ped; a reference kept
    // from before would not follow it.
    sim::SimEntity& player() { return host.world.entities.player(); }

    // What the two natives of aiming write and answer for the local player.
    struct Aimed {
        bool locked = false, free = false;
        // Starting at 0, these cannot tell a handle left alone from one written as 0; the death
        // test passes -1 where that matters.
        int lockedOn = 0, freeAimedAt = 0;
    };
    // Both natives are called in one script body, so their answers describe the same moment.
    Aimed aimed() {
        Aimed a;
        onScript([&] {
            a.locked = GET_PLAYER_TARGET_ENTITY(PLAYER_ID(), &a.lockedOn);
            a.free = GET_ENTITY_PLAYER_IS_FREE_AIMING_AT(PLAYER_ID(), &a.freeAimedAt);
        });
        return a;
    }
};

// --- Keys spread over the frame ----------------------------------------------

TEST_F(DocumentedWorld, KeysSpreadOverAFrameArriveInTheOrderSent) {
    // The press and release of W and the press of D all have to arrive within the single 250 ms
    // frame, at moments that may vary with the seed. Were the release to overtake the press, W
    // would still be held at the end, which is what the check looks for; fifty seeds try different
    // spreads.
    for (int seed = 1; seed <= 50; ++seed) {
        SCOPED_TRACE(seed);
        sim::Host fresh;
        for (const char* line : {"set key-arrival spread", "set frame-ms 250"})
            ASSERT_EQ(sim::runScenarioLine(fresh, line), "");
        ASSERT_EQ(sim::runScenarioLine(fresh, "set seed " + std::to_string(seed)), "");
        for (const char* line : {"key down W", "key up W", "key down D", "frames 1"})
            ASSERT_EQ(sim::runScenarioLine(fresh, line), "");
        EXPECT_FALSE(fresh.world.input.keysHeld.test('W')) << "the release came before its press";
        EXPECT_TRUE(fresh.world.input.keysHeld.test('D'));
    }
}

// --- Lock-on and free aim ----------------------------------------------------

TEST_F(DocumentedWorld, FreeAimAnswersTheEntityUnderTheReticleWithinTheWeaponsRangeAndLockOnOnlyATarget) {
    // The player stands at (-425.5, 1123.4, 325.9).
    run({"spawn ped near a_m_y_business_01 -425.5 1173.4 325.9", "spawn ped far a_m_y_business_01 -425.5 1323.4 325.9",
         "player weapon weapon_pistol"});
    // The handles are resolved while both peds exist, since "near" is deleted further down. It
    // stands 1173.4 - 1123.4 = 50 units from the player, inside the pistol's range, so its cases
    // depend on the aiming mode alone.
    const int near = host.world.entities.resolve("near"), far = host.world.entities.resolve("far");

    run({"player aim near free"});
    Aimed a = aimed();
    EXPECT_FALSE(a.locked) << "no lock-on with a mouse's free aim";
    EXPECT_EQ(a.lockedOn, 0);
    EXPECT_TRUE(a.free);
    EXPECT_EQ(a.freeAimedAt, near);

    run({"player aim near target"});
    a = aimed();
    EXPECT_TRUE(a.locked);
    EXPECT_EQ(a.lockedOn, near);
    EXPECT_FALSE(a.free) << "locked on without the reticle on it";

    run({"player aim near both"});
    a = aimed();
    EXPECT_TRUE(a.locked && a.free);
    EXPECT_EQ(a.freeAimedAt, near);

    // 200 units away: past the pistol's 120, within the sniper rifle's 1500.
    run({"player aim far free"});
    EXPECT_FALSE(aimed().free);
    run({"player weapon weapon_sniperrifle"});
    EXPECT_EQ(aimed().freeAimedAt, far);
    run({"player weapon weapon_unarmed"});
    EXPECT_FALSE(aimed().free) << "the hands have no reticle";

    // The aim is set before the ped is deleted, so the natives are asked about an aim whose target
    // has vanished.
    run({"player weapon weapon_pistol", "player aim near free", "delete near"});
    a = aimed();
    EXPECT_FALSE(a.free) << "an entity that is gone is aimed at by nobody";
    EXPECT_EQ(a.freeAimedAt, 0) << "nothing written";
    run({"player aim off"});
    EXPECT_FALSE(aimed().free);
}

// --- The time scale's maximum -------------------------------------------------

TEST_F(DocumentedWorld, ATimeScaleAbove1IsKeptButTheClockAndTheFollowingTimerRunAt1) {
    struct Case {
        float sent, runs;
    };
    // Values above 1 run at 1 and the rest run as sent. Over the 2000 ms measured below, 2.0 moves
    // the timer by 2000 and the clock by 60 seconds, 0.5 by 1000 and 30, and 0 stops both.
    for (const Case c : {Case{2.0f, 1.0f}, Case{1.5f, 1.0f}, Case{1.0f, 1.0f}, Case{0.5f, 0.5f}, Case{0.0f, 0.0f}}) {
        SCOPED_TRACE(c.sent);
        sim::Host fresh;
        ASSERT_EQ(sim::runScenarioLine(fresh, "set timer-scale follow"), "");
        probe::start(fresh, [&] { SET_TIME_SCALE(c.sent); });
        fresh.runFrames(1);
        probe::stop(fresh);
        // The starting values are taken after the frame in which the script sets the scale, so
        // that only frames run at the new scale are measured.
        const std::uint32_t timer = fresh.gameTimer;
        const int seconds = fresh.world.clock.hours * 3600 + fresh.world.clock.minutes * 60 + fresh.world.clock.seconds;
        fresh.runFrames(125);  // 2000 ms: one game minute at 1
        EXPECT_EQ(fresh.world.clock.timeScale, c.sent) << "kept as sent";
        EXPECT_EQ(fresh.world.clock.runningTimeScale(), c.runs);
        EXPECT_EQ(fresh.gameTimer - timer, static_cast<std::uint32_t>(2000 * c.runs));
        const int after = fresh.world.clock.hours * 3600 + fresh.world.clock.minutes * 60 + fresh.world.clock.seconds;
        // The clock is read in whole seconds, so a part of a second at either end may shift the
        // difference by one.
        EXPECT_NEAR(after - seconds, 60 * c.runs, 1.0);

        std::ostringstream report;
        fresh.report = &report;
        ASSERT_EQ(sim::runScenarioLine(fresh, "show"), "");
        char line[96];
        std::snprintf(line, sizeof line, "time scale %.2f sent, the game runs at %.2f\n", static_cast<double>(c.sent),
                      static_cast<double>(c.runs));
        EXPECT_NE(report.str().find(line), std::string::npos) << report.str();
    }
}

// --- The numeric keypad flies aircraft and submarines ------------------------

TEST_F(DocumentedWorld, TheNumpadSteersAircraftAndSubmarinesThroughGroup0UnlessBothItsControlsAreDisabled) {
    struct Case {
        const char* name;
        const char* vehicle;  // nullptr: on foot
        const char* key;
        std::vector<int> disabled;  // group-0 controls disabled on every frame
        bool steers;
    };
    // A key stops steering only when both controls it acts through are disabled: 107 alone leaves
    // numpad 4 working, 107 with 108 silences it, and that same pair leaves numpad 6 working.
    // Submarines have controls of their own, so disabling the aircraft's 107 and 109 does not
    // affect them.
    const Case cases[] = {
        {"a plane, numpad 8", "lazer", "VK_NUMPAD8", {}, true},
        {"a helicopter, numpad 4", "buzzard", "VK_NUMPAD4", {}, true},
        {"a submarine, numpad 5", "submersible", "VK_NUMPAD5", {}, true},
        {"a car, numpad 8", "kuruma2", "VK_NUMPAD8", {}, false},
        {"on foot, numpad 6", nullptr, "VK_NUMPAD6", {}, false},
        {"a plane, roll left with 107 and 108 disabled", "lazer", "VK_NUMPAD4", {107, 108}, false},
        {"a plane, roll left with 107 only disabled", "lazer", "VK_NUMPAD4", {107}, true},
        {"a plane, roll right with 107 and 108 disabled", "lazer", "VK_NUMPAD6", {107, 108}, true},
        {"a plane, pitch with 110 and 112 disabled", "lazer", "VK_NUMPAD5", {110, 112}, false},
        {"a submarine, turn with the aircraft's 107 and 109 disabled", "submersible", "VK_NUMPAD6", {107, 109}, true},
        {"a submarine, turn with 123 and 125 disabled", "submersible", "VK_NUMPAD6", {123, 125}, false},
        {"a submarine, pitch with 126 and 127 disabled", "submersible", "VK_NUMPAD8", {126, 127}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::Host fresh;
        if (c.vehicle != nullptr) {
            ASSERT_EQ(sim::runScenarioLine(fresh, std::string("player enter-vehicle ") + c.vehicle), "");
        }
        const std::vector<int> disabled = c.disabled;
        probe::start(fresh, [disabled] {
            for (const int control : disabled) DISABLE_CONTROL_ACTION(0, control, true);
        });
        ASSERT_EQ(sim::runScenarioLine(fresh, std::string("key down ") + c.key), "");
        // The key is held for exactly ten frames, the number expected below; the two frames after
        // its release must add nothing.
        fresh.runFrames(10);
        ASSERT_EQ(sim::runScenarioLine(fresh, std::string("key up ") + c.key), "");
        fresh.runFrames(2);
        probe::stop(fresh);
        EXPECT_EQ(fresh.world.keys.steeredFrames, c.steers ? 10 : 0);
        // Only a vehicle that the key would otherwise steer counts as held off by disabled
        // controls. The car and the character on foot have an empty list and are left out.
        if (c.vehicle != nullptr && !c.steers && !c.disabled.empty()) {
            EXPECT_EQ(fresh.world.keys.keysDisabled, 10);
        }

        std::ostringstream report;
        fresh.report = &report;
        ASSERT_EQ(sim::runScenarioLine(fresh, "show"), "");
        EXPECT_NE(report.str().find(", aircraft steered " + std::to_string(c.steers ? 10 : 0) + " frames; "),
                  std::string::npos)
            << report.str();
    }
}

// --- Death -------------------------------------------------------------------

TEST_F(DocumentedWorld, ADeadCharacterComesBackAsANewPedAtAHospitalAfterRespawnFrames) {
    // The aim is set so that the old ped has a target; otherwise the later check that the new one
    // aims at nothing would prove little.
    run({"player enter-vehicle kuruma2", "player aim player-vehicle both", "frames 1"});
    // Kept as a handle, because after the respawn both `playerPed` and the name "player" lead to
    // the new ped.
    const int dead = host.world.entities.playerPed;
    const int car = host.world.entities.resolve("player-vehicle");
    run({"set respawn-frames 120", "player die"});
    EXPECT_TRUE(player().dead);
    EXPECT_EQ(player().health, 0);
    EXPECT_EQ(player().vehicle, 0) << "out of the vehicle";
    EXPECT_EQ(host.world.entities.find(car)->occupantOf(-1), 0);
    run({"frames 60", "player die"});  // dead already: the wait goes on from the first death

    // 60 + 59 = 119 frames after the first death, one short of the 120 set; the next frame brings
    // the respawn. Had the second "player die" restarted the wait, it would come only at frame
    // 180.
    run({"frames 59"});
    EXPECT_EQ(host.world.entities.playerPed, dead) << "still waiting";
    run({"frames 1"});
    const int reborn = host.world.entities.playerPed;
    ASSERT_NE(reborn, dead);
    EXPECT_EQ(host.world.entities.find(dead), nullptr) << "the dead ped left the world";
    EXPECT_FALSE(player().dead);
    EXPECT_EQ(player().health, 200);
    EXPECT_FLOAT_EQ(player().position.x, 298.0f);
    EXPECT_FLOAT_EQ(player().position.y, -584.0f);
    EXPECT_EQ(host.world.entities.resolve("player"), reborn);
    EXPECT_EQ(host.world.players.death.respawns, 1);
    // The target starts at -1, a value that stays only if the native writes nothing.
    int ped = 0, target = -1;
    onScript([&] {
        ped = PLAYER_PED_ID();
        GET_PLAYER_TARGET_ENTITY(PLAYER_ID(), &target);
    });
    EXPECT_EQ(ped, reborn);
    EXPECT_EQ(target, -1) << "the new ped aims at nothing";

    // A respawn of the scenario's own while dead ends the wait: no second new ped.
    run({"player die", "player respawn 0 0 0", "frames 400"});
    // The 400 frames go well past the wait of 120, so a respawn still pending would have raised
    // the count to 2. The scenario's own respawn is not counted here.
    EXPECT_EQ(host.world.players.death.respawns, 1);
    EXPECT_FALSE(player().dead);
}

// --- The ground beyond the render distance ---------------------------------

TEST_F(DocumentedWorld, GroundIsFoundOnlyWithinGroundDistanceOfThePlayer) {
    struct Case {
        float x, y;
        const char* distance;  // the setting, or nullptr for the default 400
        bool found;
    };
    // The player stands at (-425.5, 1123.4).
    const Case cases[] = {{-425.5f, 1123.4f, nullptr, true}, {-425.5f, 1523.0f, nullptr, true},
                          {-425.5f, 1524.0f, nullptr, false}, {-25.6f, 1123.4f, nullptr, true},
                          {-425.5f, 1323.4f, "100", false},  {-425.5f, 1323.4f, "1000", true},
                          {5000.0f, 5000.0f, "100000", true}};
    // With the default of 400 the limit is tried from both sides: 1523.0 - 1123.4 = 399.6 is found
    // and 1524.0 gives 400.6, which is not. A point 200 away then fails with a setting of 100 and
    // passes with 1000.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " " + std::to_string(c.y) + " " + (c.distance ? c.distance : "400"));
        sim::Host fresh;
        // One patch of height 25 covers each of the points tried, so the distance to the player
        // alone decides the answer.
        ASSERT_EQ(sim::runScenarioLine(fresh, "ground -1000 -1000 100000 25"), "");
        if (c.distance != nullptr) {
            ASSERT_EQ(sim::runScenarioLine(fresh, std::string("set ground-distance ") + c.distance), "");
        }
        // Starts as the opposite of the expected answer, so a script body that never ran would
        // fail the check. `z` starts at -1 for the same reason: a miss must write 0.
        bool found = !c.found;
        float z = -1;
        probe::start(fresh, [&] { found = GET_GROUND_Z_FOR_3D_COORD(c.x, c.y, 500.0f, &z, false, false); });
        fresh.runFrames(1);
        probe::stop(fresh);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(z, c.found ? 25.0f : 0.0f);
    }
}

}  // namespace
