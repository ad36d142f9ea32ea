// The order of work in a frame: featureTick refreshes the current vehicle,
// then runs massacre mode, rainbow mode, the gravity gun and the top-down
// camera, each only while its switch is on. The switches are set directly on
// the units linked into this test; each feature is recognised by the first
// native that only it calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "appearance/appearance.h"
#include "appearance/rainbow.h"
#include "core/host.h"
#include "features/gravity_gun.h"
#include "features/massacre.h"
#include "features/top_down_camera.h"
#include "host/frame_loop.h"
#include "support/script_probe.h"

namespace {

// Each test sets the global switches and runs featureTick as the host's script for one frame. It
// then reads the natives the host recorded: the order of their names gives the order of the
// features, and a missing mark shows that a feature did not run. tickOnce does this for a given
// set of switches and turns them off again; the last test drives the probe itself because it needs
// a beat that is still ahead.
struct Switches {
    bool massacre, rainbow, gravityGun, camera;
};

// The first native of each feature tick that no earlier step calls.
const char* const MassacreMark = "GET_RANDOM_FLOAT_IN_RANGE";
const char* const RainbowMark = "GET_GAME_TIMER";
const char* const GravityGunMark = "GET_PLAYER_TARGET_ENTITY";
const char* const CameraMark = "GET_GAMEPLAY_CAM_ROT";

class FeatureTick : public ::testing::Test {
protected:
    sim::Host host;

    std::vector<std::string> tickOnce(const Switches& s) {
        massacreOn = s.massacre;
        appearance.rainbowOn = s.rainbow ? 1 : 0;
        gravityGunOn = s.gravityGun;
        topDownCameraOn = s.camera;
        // A beat of zero is due whatever the timer, so a beat left by another test cannot hold
        // rainbow mode back.
        colourBeat = 0;
        host.calls.clear();
        // Native calls made outside the script fail the host, so the tick has to run through the
        // probe.
        probe::start(host, [] { featureTick(); });
        host.runFrame();
        probe::stop(host);
        // The switches are globals that outlive the fixture's host, so a switch left on would leak
        // into the next test.
        massacreOn = gravityGunOn = topDownCameraOn = false;
        appearance.rainbowOn = 0;
        EXPECT_FALSE(host.failed()) << host.failure();
        std::vector<std::string> names;
        for (const auto& c : host.calls) names.emplace_back(c.name());
        return names;
    }

    // Position of the first call to native, or -1 when it was never called.
    static long firstOf(const std::vector<std::string>& names, const char* native) {
        const auto it = std::find(names.begin(), names.end(), native);
        return it == names.end() ? -1 : static_cast<long>(it - names.begin());
    }
};

TEST_F(FeatureTick, RefreshesTheVehicleFirstThenRunsTheSwitchedOnFeaturesInOrder) {
    const auto names = tickOnce({true, true, true, true});
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0], "PLAYER_PED_ID");
    EXPECT_EQ(names[1], "GET_VEHICLE_PED_IS_IN");
    const long massacre = firstOf(names, MassacreMark);
    const long rainbow = firstOf(names, RainbowMark);
    const long gun = firstOf(names, GravityGunMark);
    const long camera = firstOf(names, CameraMark);
    // Index 1 is the vehicle query. A feature that never ran also breaks this chain: a missing
    // rainbow gives -1, which is not above massacre's index.
    EXPECT_LT(1, massacre);
    EXPECT_LT(massacre, rainbow);
    EXPECT_LT(rainbow, gun);
    EXPECT_LT(gun, camera);
}

TEST_F(FeatureTick, RunsOnlyTheFeaturesWhoseSwitchIsOn) {
    struct Case {
        Switches on;
        const char* mark;
    };
    const std::vector<Case> cases = {{{true, false, false, false}, MassacreMark},
                                     {{false, true, false, false}, RainbowMark},
                                     {{false, false, true, false}, GravityGunMark},
                                     {{false, false, false, true}, CameraMark}};
    const char* const allMarks[] = {MassacreMark, RainbowMark, GravityGunMark, CameraMark};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark);
        const auto names = tickOnce(c.on);
        // This compares pointers, not text, which works because the cases and allMarks share the
        // same constants.
        for (const char* mark : allMarks) EXPECT_EQ(firstOf(names, mark) >= 0, mark == c.mark) << mark;
    }
    const auto idle = tickOnce({false, false, false, false});
    EXPECT_EQ(idle, (std::vector<std::string>{"PLAYER_PED_ID", "GET_VEHICLE_PED_IS_IN"}));
}

TEST_F(FeatureTick, RainbowWaitsForTheBeat) {
    colourBeat = 0;
    appearance.rainbowOn = 1;
    host.gameTimer = 1000;
    probe::start(host, [] {
        // With the timer at 1000, a beat of 5000 is still 4000 ahead.
        colourBeat = 5000;
        featureTick();
    });
    host.runFrame();
    probe::stop(host);
    appearance.rainbowOn = 0;
    EXPECT_TRUE(host.callsOf(NativeId::GET_RANDOM_INT_IN_RANGE).empty()) << "the beat is not due";
    EXPECT_EQ(colourBeat, 5000u) << "featureTick never moves the beat";
}

}  // namespace
