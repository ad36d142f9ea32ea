// The gravity gun over whole frames: switched on by its row, holding what
// the player aims at with the pistol in front of the camera, the flare, the
// throw, and what is left when the aim or the feature goes.
#include <cmath>
#include <iterator>
#include <set>
#include <string_view>

#include "feature_menu.h"

namespace {

constexpr float Pi = 3.14159265358979f;

class GravityGun : public FeatureMenuTest {
protected:
    void SetUp() override {
        FeatureMenuTest::SetUp();
        run({"spawn vehicle car kuruma2 -430 1130 326 0", "spawn ped walker a_m_y_business_01 -428 1128 326 45",
             "player weapon weapon_pistol", "gameplay-cam -421.5 1123.4 327 10 0 30"});
        openGameOptions();
        activate("Gravity Gun");
    }

    // 5.5 units from the camera along its pitch and yaw.
    sim::Vec3f holdPoint() const {
        const sim::Cameras& cam = host.world.cameras;
        const float pitch = cam.gameplayRotation.x * Pi / 180, yaw = cam.gameplayRotation.z * Pi / 180;
        const sim::Vec3f& p = cam.gameplayPosition;
        return {p.x - std::sin(yaw) * std::cos(pitch) * 5.5f, p.y + std::cos(yaw) * std::cos(pitch) * 5.5f,
                p.z + std::sin(pitch) * 5.5f};
    }

    static void expectAt(const sim::Vec3f& at, const sim::Vec3f& expected) {
        EXPECT_NEAR(at.x, expected.x, 1e-3);
        EXPECT_NEAR(at.y, expected.y, 1e-3);
        EXPECT_NEAR(at.z, expected.z, 1e-3);
    }

    const sim::SimEntity& car() { return *entities().labelled("car"); }
    const sim::Effects& effects() const { return host.world.effects; }

    // The tick's calls in a frame: those right after the frame's refresh of
    // the current vehicle, up to the first the gun does not make (the menu
    // step's own).
    std::vector<const sim::CallRecord*> tickCalls(std::uint32_t frame) const {
        static const std::set<std::string_view> Gun{
            "PLAYER_ID", "PLAYER_PED_ID", "GET_PLAYER_TARGET_ENTITY", "GET_ENTITY_PLAYER_IS_FREE_AIMING_AT",
            "GET_CURRENT_PED_WEAPON",
            "IS_PLAYER_FREE_AIMING", "IS_PLAYER_TARGETTING_ANYTHING", "DOES_ENTITY_EXIST", "GET_GAMEPLAY_CAM_ROT",
            "GET_GAMEPLAY_CAM_COORD", "DOES_PARTICLE_FX_LOOPED_EXIST", "REQUEST_PTFX_ASSET", "HAS_PTFX_ASSET_LOADED",
            "START_PARTICLE_FX_LOOPED_AT_COORD", "SET_PARTICLE_FX_LOOPED_COLOUR", "NETWORK_HAS_CONTROL_OF_ENTITY",
            "NETWORK_REQUEST_CONTROL_OF_ENTITY", "SET_ENTITY_COORDS_NO_OFFSET", "IS_ENTITY_A_VEHICLE",
            "GET_ENTITY_HEADING", "SET_ENTITY_HEADING", "IS_PED_SHOOTING", "PLAY_SOUND_FROM_ENTITY",
            "APPLY_FORCE_TO_ENTITY", "STOP_PARTICLE_FX_LOOPED", "REMOVE_PARTICLE_FX", "REMOVE_PTFX_ASSET",
            "IS_PLAYER_FREE_AIMING_AT_ENTITY", "IS_PLAYER_TARGETTING_ENTITY"};
        std::vector<const sim::CallRecord*> tick;
        bool started = false;
        for (const sim::CallRecord* c : host.callsInFrame(frame)) {
            if (!started) {
                started = c->id == NativeId::GET_VEHICLE_PED_IS_IN;
                continue;
            }
            if (Gun.count(c->name()) == 0) break;
            tick.push_back(c);
        }
        return tick;
    }

    static std::vector<std::string> names(const std::vector<const sim::CallRecord*>& calls) {
        std::vector<std::string> out;
        for (const sim::CallRecord* c : calls) out.emplace_back(c->name());
        return out;
    }

    static std::vector<double> argsOf(const sim::CallRecord& c) {
        std::vector<double> args;
        for (std::size_t n = 0; n < c.args.size(); ++n) args.push_back(c.num(n));
        return args;
    }
};

// The tick's calls in three frames: the first hold of an aimed vehicle
// (target read, the condition asked in its order, a new flare, control, the
// move, the turn), a held frame with a throw, and the frame after the aim
// ended (the condition fails at once, the flare goes, the end-of-frame test
// stops at its first answer).
TEST_F(GravityGun, EachFrameAsksAndActsInTheTicksOrder) {
    run({"player aim car", "frames 1"});
    const std::uint32_t firstHold = host.frame();
    run({"player shoot", "frames 1"});
    const std::uint32_t thrown = host.frame();
    run({"player aim off", "frames 1"});
    const std::uint32_t released = host.frame();

    const std::vector<std::string> holdStart{
        "PLAYER_ID", "GET_PLAYER_TARGET_ENTITY", "PLAYER_ID", "PLAYER_PED_ID", "GET_CURRENT_PED_WEAPON",
        "IS_PLAYER_FREE_AIMING", "DOES_ENTITY_EXIST", "GET_GAMEPLAY_CAM_ROT", "GET_GAMEPLAY_CAM_COORD",
        "DOES_PARTICLE_FX_LOOPED_EXIST", "REQUEST_PTFX_ASSET", "HAS_PTFX_ASSET_LOADED",
        "START_PARTICLE_FX_LOOPED_AT_COORD", "SET_PARTICLE_FX_LOOPED_COLOUR", "NETWORK_HAS_CONTROL_OF_ENTITY",
        "NETWORK_REQUEST_CONTROL_OF_ENTITY", "NETWORK_HAS_CONTROL_OF_ENTITY", "SET_ENTITY_COORDS_NO_OFFSET",
        "IS_ENTITY_A_VEHICLE", "PLAYER_PED_ID", "GET_ENTITY_HEADING", "SET_ENTITY_HEADING", "PLAYER_PED_ID",
        "IS_PED_SHOOTING", "IS_PLAYER_FREE_AIMING_AT_ENTITY", "IS_PLAYER_TARGETTING_ENTITY"};
    const std::vector<std::string> throwFrame{
        "PLAYER_ID", "PLAYER_PED_ID", "GET_CURRENT_PED_WEAPON", "IS_PLAYER_FREE_AIMING", "DOES_ENTITY_EXIST",
        "GET_GAMEPLAY_CAM_ROT", "GET_GAMEPLAY_CAM_COORD", "DOES_PARTICLE_FX_LOOPED_EXIST",
        "NETWORK_HAS_CONTROL_OF_ENTITY", "SET_ENTITY_COORDS_NO_OFFSET", "IS_ENTITY_A_VEHICLE", "PLAYER_PED_ID",
        "GET_ENTITY_HEADING", "SET_ENTITY_HEADING", "PLAYER_PED_ID", "IS_PED_SHOOTING", "PLAY_SOUND_FROM_ENTITY",
        "PLAYER_PED_ID", "GET_ENTITY_HEADING", "SET_ENTITY_HEADING", "APPLY_FORCE_TO_ENTITY",
        "IS_PLAYER_FREE_AIMING_AT_ENTITY", "IS_PLAYER_TARGETTING_ENTITY"};
    // No lock-on: the reticle is asked too.
    const std::vector<std::string> releaseFrame{
        "PLAYER_ID", "GET_PLAYER_TARGET_ENTITY", "PLAYER_ID", "GET_ENTITY_PLAYER_IS_FREE_AIMING_AT", "PLAYER_ID",
        "PLAYER_PED_ID", "GET_CURRENT_PED_WEAPON",
        "IS_PLAYER_FREE_AIMING", "IS_PLAYER_TARGETTING_ANYTHING", "DOES_PARTICLE_FX_LOOPED_EXIST",
        "STOP_PARTICLE_FX_LOOPED", "REMOVE_PARTICLE_FX", "REMOVE_PTFX_ASSET", "IS_PLAYER_FREE_AIMING_AT_ENTITY"};
    EXPECT_EQ(names(tickCalls(firstHold)), holdStart);
    EXPECT_EQ(names(tickCalls(thrown)), throwFrame);
    EXPECT_EQ(names(tickCalls(released)), releaseFrame);

    // The arguments the calls fix.
    const int ped = entities().playerPed, held = car().handle;
    const auto first = tickCalls(firstHold);
    ASSERT_EQ(first.size(), holdStart.size());
    EXPECT_EQ(argsOf(*first[4]), (std::vector<double>{static_cast<double>(ped), 0x1B06D571, 1}));
    EXPECT_EQ(argsOf(*first[7]), std::vector<double>{2});
    const sim::CallRecord& start = *first[12];
    EXPECT_EQ(start.str(0), "scr_drug_traffic_flare_L");
    const std::vector<double> startArgs = argsOf(start);
    const std::vector<double> startRest(std::next(startArgs.begin(), 4), startArgs.end());
    EXPECT_EQ(startRest, (std::vector<double>{0, 0, 0, 0.5, 0, 0, 0, 0}));
    const int flare = static_cast<int>(start.resultInteger);
    EXPECT_EQ(argsOf(*first[13]), (std::vector<double>{static_cast<double>(flare), 1, 0.84f, 0, 0}));
    EXPECT_EQ(first[24]->num(1), held);
    EXPECT_EQ(first[25]->num(1), held);
    const auto last = tickCalls(released);
    ASSERT_EQ(last.size(), releaseFrame.size());
    EXPECT_EQ(argsOf(*last[10]), (std::vector<double>{static_cast<double>(flare), 0}));
    EXPECT_EQ(argsOf(*last[11]), (std::vector<double>{static_cast<double>(flare), 0}));
}

// The hold carries into the next frame only while the player both
// free-aims at the held entity and locks on to it; after any other aim the
// next frame reads the target again. A lock-on without free aim still holds
// (the second test of the condition).
TEST_F(GravityGun, TheHoldCarriesOverOnlyWhileThePlayerFreeAimsAtAndTargetsTheEntity) {
    const struct {
        const char* aim;
        bool readAgain;
    } cases[] = {{"both", false}, {"free", true}, {"target", true}};
    float yaw = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.aim);
        run({"player aim car both", "frames 1"});
        yaw += 40;
        run({"player aim car " + std::string(c.aim), "gameplay-cam -421.5 1123.4 327 5 0 " + std::to_string(yaw),
             "frames 1"});
        const std::uint32_t held = host.frame();
        expectAt(car().position, holdPoint());
        EXPECT_TRUE(calls(NativeId::GET_PLAYER_TARGET_ENTITY, held).empty()) << "carried from the frame before";
        run({"frames 1"});
        EXPECT_EQ(calls(NativeId::GET_PLAYER_TARGET_ENTITY, held + 1).size(), c.readAgain ? 1u : 0u);
        run({"player aim off", "frames 1"});
    }
}

// A target deleted while it is held leaves a stale handle: the game's
// existence test fails, so nothing is moved and the flare goes; nobody aims
// at what is gone, so the hold ends and the next frame reads the target,
// which the game no longer writes.
TEST_F(GravityGun, HeldEntityThatNoLongerExistsIsNotMovedAndTheFlareGoes) {
    run({"player aim car", "frames 2"});
    ASSERT_EQ(effects().live(), 1);
    const int stale = car().handle;
    run({"delete car", "frames 2"});
    for (std::uint32_t gone : {host.frame() - 1, host.frame()}) {
        SCOPED_TRACE("frame " + std::to_string(gone));
        EXPECT_TRUE(calls(NativeId::SET_ENTITY_COORDS_NO_OFFSET, gone).empty());
        EXPECT_TRUE(calls(NativeId::NETWORK_HAS_CONTROL_OF_ENTITY, gone).empty());
        const auto exists = calls(NativeId::DOES_ENTITY_EXIST, gone);
        ASSERT_EQ(exists.size(), 1u);
        EXPECT_EQ(exists[0]->num(0), stale);
    }
    EXPECT_TRUE(calls(NativeId::GET_PLAYER_TARGET_ENTITY, host.frame() - 1).empty()) << "still holding";
    const auto read = calls(NativeId::GET_PLAYER_TARGET_ENTITY, host.frame());
    ASSERT_EQ(read.size(), 1u) << "the hold ended with the entity";
    EXPECT_EQ(read[0]->num(1), stale) << "nothing written over the old handle";
    EXPECT_EQ(effects().live(), 0);
    EXPECT_EQ(effects().assetRemovals, 1);
}

TEST_F(GravityGun, SwitchingOnShowsTheSubtitleAndSwitchingOffShowsNothing) {
    ASSERT_EQ(host.world.screen.subtitles.size(), 1u);
    EXPECT_EQ(host.world.screen.subtitles[0].text, "Use Mr ~b~Pistol~s~ for Hax!");
    EXPECT_EQ(indicatorOf("Gravity Gun"), "ON");
    press("VK_NUMPAD5");
    run({"frames 1"});
    EXPECT_EQ(indicatorOf("Gravity Gun"), "OFF");
    EXPECT_EQ(host.world.screen.subtitles.size(), 1u);
    press("VK_NUMPAD5");
    EXPECT_EQ(host.world.screen.subtitles.size(), 2u);
}

TEST_F(GravityGun, NothingIsHeldUntilTheGameNamesATarget) {
    run({"player free-aim on", "frames 3"});
    EXPECT_TRUE(calls(NativeId::SET_ENTITY_COORDS_NO_OFFSET).empty());
    EXPECT_EQ(effects().live(), 0);
}

// With a mouse the player free-aims without a lock-on: the entity under the
// reticle is held, frame after frame, and thrown by firing.
TEST_F(GravityGun, WithFreeAimAndNoLockOnTheEntityUnderTheReticleIsHeld) {
    run({"player aim car free", "frames 1"});
    expectAt(car().position, holdPoint());
    EXPECT_EQ(effects().live(), 1) << "the flare";
    run({"gameplay-cam -410 1120 330 -20 0 200", "frames 2"});
    expectAt(car().position, holdPoint());
    const auto asked = calls(NativeId::GET_ENTITY_PLAYER_IS_FREE_AIMING_AT, host.frame());
    ASSERT_EQ(asked.size(), 1u) << "no lock-on to read, so the reticle's entity, every frame";
    run({"player shoot", "frames 1"});
    ASSERT_FALSE(car().forces.empty());
    EXPECT_FLOAT_EQ(car().forces.back().force.y, 350.0f);
}

// The lock-on wins over the reticle: a target is held even with another
// entity under the reticle, and the reticle is not asked.
TEST_F(GravityGun, ALockedOnTargetIsHeldBeforeTheEntityUnderTheReticle) {
    run({"player aim walker free"});
    host.world.players.slot(0)->target = entities().resolve("car");
    run({"frames 1"});
    expectAt(car().position, holdPoint());
    EXPECT_TRUE(calls(NativeId::GET_ENTITY_PLAYER_IS_FREE_AIMING_AT, host.frame()).empty());
}

// A held vehicle follows the camera and faces the player's heading + 90; the
// one flare stays where the hold began.
TEST_F(GravityGun, AimedVehicleIsHeldInFrontOfTheCameraWithOneFlare) {
    run({"player aim car", "frames 1"});
    const sim::Vec3f first = holdPoint();
    expectAt(car().position, first);
    EXPECT_FLOAT_EQ(car().heading, 180.0f) << "the player faces 90";
    ASSERT_EQ(effects().looped.size(), 1u);
    const sim::LoopedEffect& flare = effects().looped.begin()->second;
    EXPECT_EQ(flare.name, "scr_drug_traffic_flare_L");
    EXPECT_FLOAT_EQ(flare.scale, 0.5f);
    EXPECT_TRUE(flare.coloured);
    EXPECT_FLOAT_EQ(flare.g, 0.84f);
    expectAt(flare.position, first);

    const std::uint32_t holding = host.frame();
    run({"gameplay-cam -410 1120 330 -20 0 200", "frames 2"});
    expectAt(car().position, holdPoint());
    EXPECT_EQ(effects().looped.size(), 1u) << "only one flare at a time";
    expectAt(effects().looped.begin()->second.position, first);
    EXPECT_TRUE(calls(NativeId::GET_PLAYER_TARGET_ENTITY, holding + 1).empty()) << "no new target while holding";
}

TEST_F(GravityGun, HeldPedKeepsItsHeading) {
    run({"player aim walker", "frames 2"});
    const sim::SimEntity& walker = *entities().labelled("walker");
    expectAt(walker.position, holdPoint());
    EXPECT_FLOAT_EQ(walker.heading, 45.0f);
    EXPECT_TRUE(calls(NativeId::SET_ENTITY_HEADING).empty());
}

// Firing throws: sound, the player's own heading, the force; the next frame
// reads the target again and, still aimed at, catches it again.
TEST_F(GravityGun, FiringThrowsAndAStillAimedTargetIsCaughtAgainAtOnce) {
    run({"player aim car", "frames 2", "player shoot", "frames 1"});
    const std::uint32_t thrown = host.frame();
    ASSERT_EQ(effects().sounds.size(), 1u);
    const sim::EntitySound& sound = effects().sounds[0];
    EXPECT_EQ(sound.name, "Foot_Swish");
    EXPECT_EQ(sound.soundSet, "docks_heist_finale_2a_sounds");
    EXPECT_EQ(sound.entity, car().handle);
    EXPECT_EQ(sound.soundId, -1);

    const auto headings = calls(NativeId::SET_ENTITY_HEADING, thrown);
    ASSERT_EQ(headings.size(), 2u);
    EXPECT_FLOAT_EQ(static_cast<float>(headings[0]->num(1)), 180.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(headings[1]->num(1)), 90.0f) << "thrown along the player's heading";
    ASSERT_EQ(car().forces.size(), 1u);
    const sim::AppliedForce& f = car().forces[0];
    EXPECT_EQ(f.frame, thrown);
    EXPECT_EQ(f.forceType, 1);
    EXPECT_EQ(f.force.y, 350.0f);
    EXPECT_EQ(f.force.z, 2.0f);
    EXPECT_EQ(f.offset.x, 2.0f);
    EXPECT_EQ(f.bone, 0);

    run({"frames 1"});
    EXPECT_EQ(calls(NativeId::GET_PLAYER_TARGET_ENTITY, thrown + 1).size(), 1u);
    EXPECT_EQ(calls(NativeId::SET_ENTITY_COORDS_NO_OFFSET, thrown + 1).size(), 1u) << "caught again";
    EXPECT_EQ(car().forces.size(), 1u);
    EXPECT_EQ(effects().live(), 1) << "a throw leaves the flare burning";
}

TEST_F(GravityGun, ChangingWeaponReleasesTheEntityAndRemovesTheFlare) {
    run({"player aim car", "frames 2"});
    const sim::Vec3f held = car().position;
    run({"player weapon weapon_unarmed", "frames 1"});
    const std::uint32_t released = host.frame();
    std::vector<std::string> cleanup;
    for (const std::string& name : namesInFrame(released))
        if (name == "STOP_PARTICLE_FX_LOOPED" || name == "REMOVE_PARTICLE_FX" || name == "REMOVE_PTFX_ASSET")
            cleanup.push_back(name);
    EXPECT_EQ(cleanup, (std::vector<std::string>{"STOP_PARTICLE_FX_LOOPED", "REMOVE_PARTICLE_FX", "REMOVE_PTFX_ASSET"}));
    EXPECT_EQ(effects().live(), 0);
    EXPECT_FALSE(effects().assetLoaded);
    expectAt(car().position, held);
    run({"frames 2"});
    EXPECT_TRUE(calls(NativeId::REMOVE_PARTICLE_FX, released + 1).empty()) << "removed once";
    expectAt(car().position, held);
}

// Off, the tick does not run: the flare burns on until a tick without the
// hold condition removes it.
TEST_F(GravityGun, TurningTheFeatureOffLeavesTheFlareUntilItIsOnAgain) {
    run({"player aim car", "frames 2"});
    press("VK_NUMPAD5");
    const std::uint32_t off = host.frame();
    run({"player aim off", "frames 5"});
    EXPECT_EQ(effects().live(), 1);
    EXPECT_TRUE(calls(NativeId::GET_PLAYER_TARGET_ENTITY, off + 2).empty()) << "no tick while off";
    press("VK_NUMPAD5");
    run({"frames 1"});
    EXPECT_EQ(effects().live(), 0);
}

TEST_F(GravityGun, FlareWaitsForTheEffectAssetWhileTheHoldGoesOn) {
    run({"set ptfx-load-frames 3", "player aim car", "frames 3"});
    EXPECT_EQ(effects().live(), 0);
    EXPECT_EQ(effects().assetRequests, 3) << "requested in every holding frame without a flare";
    expectAt(car().position, holdPoint());
    run({"frames 1"});
    EXPECT_EQ(effects().live(), 1);
    run({"frames 2"});
    EXPECT_EQ(effects().assetRequests, 4);
}

}  // namespace
