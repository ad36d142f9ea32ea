// "GTA 2 Kamera": the scripted camera switched on and off by its row, the
// rotation handed to the character or its vehicle every frame, and the
// switch's two quiet cases called on their own.
#include "features/top_down_camera.h"
#include "feature_menu.h"
#include "on_script.h"

namespace {

using TopDownCamera = FeatureMenuTest;

TEST_F(TopDownCamera, OnCreatesAttachesPointsActivatesAndRendersTheCamera) {
    // The last three numbers are the gameplay camera's pitch, roll and yaw. They are set before
    // the row is switched on, so that -80, 5 and 135 are what the first tick reads and the
    // character's rotation can be compared with them.
    run({"gameplay-cam 0 0 0 -80 5 135"});
    openGameOptions();
    // Copied by value before the switch, because the character is moved later in this test and the
    // aim point must still match the old place.
    const sim::Vec3f start = entities().player().position;
    const std::uint32_t on = activate("GTA 2 Kamera");
    std::vector<std::string> made;
    // Keeps the camera calls in order and drops the menu's own. GET_ENTITY_COORDS has no "CAM" in
    // its name and is let in by hand. GET_GAMEPLAY_CAM_ROT would pass the filter, so the exact
    // list below also shows that no rotation is read in the frame of switching on.
    for (const std::string& name : namesInFrame(on))
        if (name.find("CAM") != std::string::npos || name == "GET_ENTITY_COORDS") made.push_back(name);
    EXPECT_EQ(made, (std::vector<std::string>{"DOES_CAM_EXIST", "CREATE_CAM", "ATTACH_CAM_TO_ENTITY", "GET_ENTITY_COORDS",
                                              "POINT_CAM_AT_COORD", "SET_CAM_ACTIVE", "RENDER_SCRIPT_CAMS"}));
    ASSERT_EQ(host.world.cameras.live(), 1);
    // A reference, not a copy: the checks after later frames read the camera's state at that time.
    const sim::ScriptCam& cam = host.world.cameras.cams.begin()->second;
    EXPECT_EQ(cam.name, "DEFAULT_SCRIPTED_CAMERA");
    EXPECT_TRUE(cam.active);
    EXPECT_EQ(cam.attachedTo, entities().playerPed);
    EXPECT_EQ(cam.attachOffset.x, 0.0f);
    EXPECT_EQ(cam.attachOffset.y, 0.0f);
    EXPECT_EQ(cam.attachOffset.z, 8.5f);
    EXPECT_TRUE(cam.attachRelative);
    const auto created = calls(NativeId::CREATE_CAM, on);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0]->num(1), 1);
    const auto coords = calls(NativeId::GET_ENTITY_COORDS, on);
    ASSERT_EQ(coords.size(), 1u);
    EXPECT_EQ(coords[0]->num(0), entities().playerPed);
    EXPECT_EQ(coords[0]->num(1), 1);
    EXPECT_EQ(cam.pointAt.x, start.x);
    EXPECT_EQ(cam.pointAt.y, start.y);
    // With the aim point a million units down, the camera looks straight down even when the
    // character walks off: 100 units to the side tilt the view by only about 100 / 1000000 =
    // 0.0001 radian. That is why one aim at creation is enough.
    EXPECT_EQ(cam.pointAt.z, -1000000.0f);
    ASSERT_EQ(host.world.cameras.renderCalls.size(), 1u);
    const sim::RenderScriptCamsCall& render = host.world.cameras.renderCalls[0];
    EXPECT_TRUE(render.render);
    EXPECT_FALSE(render.ease);
    EXPECT_EQ(render.easeTime, 3000);
    EXPECT_TRUE(render.p3);
    EXPECT_FALSE(render.p4);
    EXPECT_EQ(render.p5, 0) << "the trailing argument the menu has no use for is the neutral 0";

    // From the next frame the character takes pitch, roll and yaw of the gameplay camera.
    run({"frames 1"});
    const sim::Vec3f rot = entities().player().rotation;
    EXPECT_EQ(rot.x, -80.0f);
    EXPECT_EQ(rot.y, 5.0f);
    EXPECT_EQ(rot.z, 135.0f);
    const auto read = calls(NativeId::GET_GAMEPLAY_CAM_ROT, on + 1);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0]->num(0), 2) << "rotation order 2";
    const auto turned = calls(NativeId::SET_ENTITY_ROTATION, on + 1);
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_EQ(turned[0]->num(0), entities().playerPed);
    // The same rotation order as in the read; with another order the same three angles could give
    // a different orientation.
    EXPECT_EQ(turned[0]->num(4), 2);
    EXPECT_EQ(turned[0]->num(5), 1);

    // The aim point stays the one taken at creation while the character moves.
    run({"player at 100 200 30", "gameplay-cam 0 0 0 -60 0 10", "frames 2"});
    // Without a frame the count covers the whole test so far, so the one call is the one from
    // creation.
    EXPECT_EQ(calls(NativeId::POINT_CAM_AT_COORD).size(), 1u);
    EXPECT_EQ(cam.pointAt.x, start.x);
    EXPECT_EQ(entities().player().rotation.z, 10.0f);
}

TEST_F(TopDownCamera, OffTakesTheCameraDownAndTheTickStops) {
    openGameOptions();
    activate("GTA 2 Kamera");
    run({"frames 1"});
    // The row is still selected after activate, so the key alone switches it off.
    const std::uint32_t off = press("VK_NUMPAD5");
    std::vector<std::string> down;
    for (const std::string& name : namesInFrame(off))  // after this frame's tick, which reads the gameplay camera
        if (name.find("CAM") != std::string::npos && name.find("GAMEPLAY") == std::string::npos) down.push_back(name);
    EXPECT_EQ(down, (std::vector<std::string>{"DOES_CAM_EXIST", "SET_CAM_ACTIVE", "DESTROY_CAM", "RENDER_SCRIPT_CAMS"}));
    const auto destroyed = calls(NativeId::DESTROY_CAM, off);
    ASSERT_EQ(destroyed.size(), 1u);
    // The host keeps the entry of a destroyed camera, so its handle can still be looked up here
    // although live() is already 0.
    EXPECT_EQ(destroyed[0]->num(0), host.world.cameras.cams.begin()->first);
    EXPECT_EQ(destroyed[0]->num(1), 0);
    EXPECT_EQ(host.world.cameras.live(), 0);
    EXPECT_FALSE(host.world.cameras.renderingScriptCams);
    ASSERT_EQ(host.world.cameras.renderCalls.size(), 2u);
    EXPECT_EQ(host.world.cameras.renderCalls[1].easeTime, 3000);
    EXPECT_TRUE(host.world.cameras.renderCalls[1].p3);

    const sim::Vec3f kept = entities().player().rotation;
    // A tick still running would hand over the yaw 300 within these two frames.
    run({"gameplay-cam 0 0 0 -30 0 300", "frames 2"});
    EXPECT_EQ(entities().player().rotation.z, kept.z) << "the entity keeps the last rotation it was given";
}

TEST_F(TopDownCamera, InAVehicleTheVehicleTurnsAndTheCameraStaysOnTheCharacter) {
    run({"player enter-vehicle kuruma2", "gameplay-cam 0 0 0 -70 2 250"});
    openGameOptions();
    activate("GTA 2 Kamera");
    run({"frames 1"});
    // Looked up by the host's label, since the test never sees the vehicle's handle.
    const sim::SimEntity& car = *entities().labelled("player-vehicle");
    EXPECT_EQ(car.rotation.x, -70.0f);
    EXPECT_EQ(car.rotation.y, 2.0f);
    EXPECT_EQ(car.rotation.z, 250.0f);
    EXPECT_EQ(entities().player().rotation.x, 0.0f) << "the character is not turned";
    EXPECT_EQ(host.world.cameras.cams.begin()->second.attachedTo, entities().playerPed);
}

// A character switch or a respawn gives PLAYER_PED_ID another ped: the
// first tick after it attaches the camera to the new ped with the same
// offsets (that one call added to the tick) and turns the new ped; later
// ticks attach nothing. A camera made afresh afterwards starts on the new ped.
class TopDownCameraNewCharacter : public FeatureMenuTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TopDownCameraNewCharacter, TheCameraMovesToTheNewPedInTheNextTick) {
    run({"gameplay-cam 0 0 0 -80 5 135"});
    openGameOptions();
    activate("GTA 2 Kamera");
    run({"frames 2"});
    const int old = entities().playerPed;
    // Taken before the run, which moves the frame counter on by three: the new ped is met in frame
    // `after`, and `after + 1` and `after + 2` are the later ticks.
    const std::uint32_t after = host.frame() + 1;
    run({GetParam(), "gameplay-cam 0 0 0 -60 0 40", "frames 3"});
    const int now = entities().playerPed;
    ASSERT_NE(now, old);

    std::vector<std::string> tick;
    bool in = false;
    // Cuts the tick out of the frame's calls: `in` stays set from the first GET_GAMEPLAY_CAM_ROT
    // on, and the name is stored before the break, so SET_ENTITY_ROTATION is included. The ped is
    // asked for twice, once ahead of the attachment and once more after the vehicle test.
    for (const std::string& name : namesInFrame(after)) {
        in = in || name == "GET_GAMEPLAY_CAM_ROT";
        if (in) tick.push_back(name);
        if (name == "SET_ENTITY_ROTATION") break;
    }
    EXPECT_EQ(tick, (std::vector<std::string>{"GET_GAMEPLAY_CAM_ROT", "PLAYER_PED_ID", "ATTACH_CAM_TO_ENTITY",
                                              "IS_PED_IN_ANY_VEHICLE", "PLAYER_PED_ID", "SET_ENTITY_ROTATION"}));
    const auto attached = calls(NativeId::ATTACH_CAM_TO_ENTITY, after);
    ASSERT_EQ(attached.size(), 1u);
    EXPECT_EQ(attached[0]->num(0), host.world.cameras.cams.begin()->first);
    EXPECT_EQ(attached[0]->num(1), now);
    EXPECT_EQ(attached[0]->num(2), 0.0);
    EXPECT_EQ(attached[0]->num(3), 0.0);
    EXPECT_EQ(attached[0]->num(4), 8.5);
    EXPECT_EQ(attached[0]->num(5), 1);
    EXPECT_EQ(calls(NativeId::ATTACH_CAM_TO_ENTITY, after + 1).size(), 0u);
    EXPECT_EQ(calls(NativeId::ATTACH_CAM_TO_ENTITY, after + 2).size(), 0u);

    const sim::ScriptCam& cam = host.world.cameras.cams.begin()->second;
    EXPECT_EQ(cam.attachedTo, now);
    EXPECT_EQ(cam.attachOffset.z, 8.5f);
    EXPECT_TRUE(cam.attachRelative);
    EXPECT_TRUE(cam.active);
    EXPECT_EQ(host.world.cameras.live(), 1);
    EXPECT_EQ(entities().player().rotation.z, 40.0f) << "the new ped is turned";
    // Where an event leaves no ped under this label, the two checks are skipped. Otherwise the yaw
    // tells the ticks apart: 135 was given before the change, 40 only after it.
    if (const sim::SimEntity* previous = entities().labelled("previous-player")) {
        EXPECT_EQ(previous->handle, old);
        EXPECT_EQ(previous->rotation.z, 135.0f) << "the old ped is left as it was";
    }

    // Off and on again: the new camera is made on the new ped, and the ticks attach nothing more.
    press("VK_NUMPAD5");
    // The second press of the pair; the one before it took the first camera down, so this frame
    // has to create and attach a new one.
    const std::uint32_t on = press("VK_NUMPAD5");
    run({"frames 2"});
    const auto made = calls(NativeId::ATTACH_CAM_TO_ENTITY, on);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->num(1), now);
    EXPECT_EQ(calls(NativeId::ATTACH_CAM_TO_ENTITY).size(), 3u) << "the first camera, its move, the second camera";
}

// The two arrays go together by index: the name at position n labels the event at position n, so a
// new event needs its name at the same place. The names become part of the test names and may hold
// only letters and digits.
const char* const NewCharacterEvents[] = {"player switch", "player switch delete", "player respawn 100 200 30 10"};
const char* const NewCharacterNames[] = {"Switch", "SwitchDeletingTheOld", "Respawn"};
INSTANTIATE_TEST_SUITE_P(SwitchOrRespawn, TopDownCameraNewCharacter, ::testing::ValuesIn(NewCharacterEvents),
                         [](const ::testing::TestParamInfo<const char*>& info) { return NewCharacterNames[info.index]; });

// The switch called on its own, on the plug-in's units.
class TopDownSwitch : public ::testing::Test {
protected:
    sim::Host host;
    // Both variables are globals of the linked unit and outlive a test, while each test gets a new
    // host. Without the reset, a handle from an earlier test's host would be carried into this
    // one.
    void SetUp() override {
        topDownCameraOn = false;
        topDownCam = 0;
    }
    void TearDown() override { EXPECT_FALSE(host.failed()) << host.failure(); }
    // Counts over the current record, which runOnScript clears at each start, so only the latest
    // run is seen.
    int count(NativeId id) const { return static_cast<int>(host.callsOf(id).size()); }
};

TEST_F(TopDownSwitch, OnWithALiveCameraMakesNoSecondOne) {
    // The switch reads this flag and does not flip it; the caller sets the wanted state first.
    topDownCameraOn = true;
    // Both calls share one body, since a second run would clear the record of the first. The first
    // call creates the camera; the second finds it alive and only activates and renders it again,
    // hence one creation against two of the others.
    runOnScript(host, [] {
        switchTopDownCamera();
        switchTopDownCamera();
    });
    EXPECT_EQ(count(NativeId::CREATE_CAM), 1);
    EXPECT_EQ(count(NativeId::SET_CAM_ACTIVE), 2);
    EXPECT_EQ(count(NativeId::RENDER_SCRIPT_CAMS), 2);
    EXPECT_EQ(host.world.cameras.live(), 1);
}

TEST_F(TopDownSwitch, OffWithoutALiveCameraCallsNothingButTheTest) {
    runOnScript(host, [] { switchTopDownCamera(); });
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0].id, NativeId::DOES_CAM_EXIST);

    // A destroyed camera keeps its stale handle; switching off again still calls nothing.
    topDownCameraOn = true;
    runOnScript(host, [] { switchTopDownCamera(); });
    topDownCameraOn = false;
    runOnScript(host, [] { switchTopDownCamera(); });
    // The run before destroyed the camera; this one meets the stale handle, and the record checked
    // below is this run's alone.
    runOnScript(host, [] { switchTopDownCamera(); });
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0].id, NativeId::DOES_CAM_EXIST);
    // Shows that the last run really tested a stale handle and not the 0 of the first case.
    EXPECT_NE(topDownCam, 0);
}

}  // namespace
