// The simulated game answering as the game's native documentation and its
// default PC bindings say: free aim beside a lock-on, the time scale's
// maximum, the numeric keypad flying aircraft and submarines, death and
// respawn, and the ground beyond the render distance (STRING_TO_INT is
// tried in tests/screen).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/host.h"
#include "host/natives.h"
#include "scenario/scenario.h"
#include "world/summary.h"
#include "world_fixture.h"

namespace {

class DocumentedWorld : public WorldTest {
protected:
    sim::SimEntity& player() { return host.world.entities.player(); }

    // What the two natives of aiming write and answer for the local player.
    struct Aimed {
        bool locked = false, free = false;
        int lockedOn = 0, freeAimedAt = 0;
    };
    Aimed aimed() {
        Aimed a;
        onScript([&] {
            a.locked = GET_PLAYER_TARGET_ENTITY(PLAYER_ID(), &a.lockedOn);
            a.free = GET_ENTITY_PLAYER_IS_FREE_AIMING_AT(PLAYER_ID(), &a.freeAimedAt);
        });
        return a;
    }
};

// --- Lock-on and free aim ----------------------------------------------------

TEST_F(DocumentedWorld, FreeAimAnswersTheEntityUnderTheReticleWithinTheWeaponsRangeAndLockOnOnlyATarget) {
    // The player stands at (-425.5, 1123.4, 325.9).
    run({"spawn ped near a_m_y_business_01 -425.5 1173.4 325.9", "spawn ped far a_m_y_business_01 -425.5 1323.4 325.9",
         "player weapon weapon_pistol"});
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

    run({"player weapon weapon_pistol", "player aim near free", "delete near"});
    a = aimed();
    EXPECT_FALSE(a.free) << "an entity that is gone is aimed at by nobody";
    EXPECT_EQ(a.freeAimedAt, 0) << "nothing written";
    run({"player aim off"});
    EXPECT_FALSE(aimed().free);
}

}  // namespace
