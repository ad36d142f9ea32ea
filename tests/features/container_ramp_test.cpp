// "Load Map Mod" and "Teleportieren zum Map Mod" over whole frames: what the
// world holds afterwards, and the calls that got it there.
#include "feature_menu.h"

namespace {

using ContainerRamp = FeatureMenuTest;

// number counts from 1 in the order of creation, and pitch is compared with rotation.x. The other
// two angles are the same for the whole ramp, so expectRamp checks them without a field here.
struct Placement {
    int number;
    float x, y, z, pitch;
};

// Spot checks along the run: its start, the steep part with the two odd
// pitches (13 and 16), its lowest point and its end.
const Placement Spots[] = {
    {1, 509.8423f, 5589.242f, 791.0656f, 0.141f},    {2, 520.5002f, 5584.3774f, 790.5033f, 5.441f},
    {7, 568.6718f, 5562.32f, 767.4281f, 40.7396f},   {12, 610.0651f, 5543.3994f, 728.2167f, 40.7396f},
    {13, 618.3337f, 5539.6226f, 720.3861f, 40.7936f}, {16, 643.1213f, 5528.286f, 696.894f, 40.7936f},
    {27, 733.98f, 5486.7227f, 610.7783f, 40.7396f},   {28, 742.5997f, 5482.7764f, 603.1669f, 36.9395f},
    {34, 805.1001f, 5454.148f, 580.8762f, -2.5212f},  {37, 837.6807f, 5439.2407f, 588.899f, -24.421f},
};

// Where the teleport puts the player: x and y of placement 1, and z 0.9344 above that container's
// 791.0656.
constexpr float RampStartX = 509.8423f, RampStartY = 5589.242f, RampStartZ = 792.0f;

// Expects exactly one ramp, in the order of creation. The size is asserted because the spots index
// up to the 37th entry; a failure leaves only this helper, and the calling test goes on. Positions
// and angles are compared exactly, so they must reach the world unrounded.
void expectRamp(const std::vector<const sim::SimEntity*>& containers) {
    ASSERT_EQ(containers.size(), 37u);
    for (const sim::SimEntity* c : containers) {
        EXPECT_EQ(c->model, sim::gameHash("prop_container_01a"));
        EXPECT_TRUE(c->frozen);
        EXPECT_EQ(c->lodDistance, 696969);
        EXPECT_TRUE(c->noLongerNeeded);
        EXPECT_EQ(c->rotation.y, 0.0f);
        EXPECT_EQ(c->rotation.z, 65.3998f);
    }
    for (const Placement& p : Spots) {
        // Placement 13, for example, is containers[12].
        const sim::SimEntity* c = containers[static_cast<std::size_t>(p.number - 1)];
        SCOPED_TRACE("placement " + std::to_string(p.number));
        EXPECT_EQ(c->position.x, p.x);
        EXPECT_EQ(c->position.y, p.y);
        EXPECT_EQ(c->position.z, p.z);
        EXPECT_EQ(c->rotation.x, p.pitch);
    }
    // Covers the whole steep stretch of 21 containers, including those that Spots leaves out; only
    // 13 and 16 differ, by 0.054 degrees.
    for (int n = 7; n <= 27; ++n)
        EXPECT_EQ(containers[static_cast<std::size_t>(n - 1)]->rotation.x, n == 13 || n == 16 ? 40.7936f : 40.7396f)
            << "placement " << n;
}

TEST_F(ContainerRamp, EachActivationPlacesThirtySevenContainersThenNotifiesOnce) {
    // With the model already in memory there is nothing to wait for, which is what lets the whole
    // ramp appear in the frame of the activation.
    run({"model in prop_container_01a"});
    openGameOptions();
    const std::uint32_t frame = activate("Load Map Mod");
    EXPECT_EQ(calls(NativeId::CREATE_OBJECT, frame).size(), 37u) << "all placed within the frame of the activation";
    expectRamp(entities().ofKind(sim::EntityKind::Object, true));
    EXPECT_EQ(notifications("YouTube: ~b~Vexlor"), 1);
    EXPECT_EQ(host.world.screen.notifications.back().text, "YouTube: ~b~Vexlor");

    // The handle each container had is handed back to the game with its address.
    const auto created = calls(NativeId::CREATE_OBJECT, frame);
    const auto released = calls(NativeId::SET_OBJECT_AS_NO_LONGER_NEEDED, frame);
    ASSERT_EQ(released.size(), 37u);
    for (std::size_t n = 0; n < 37; ++n) EXPECT_EQ(released[n]->num(0), created[n]->resultInteger);

    // The cursor still stands on the row, so the select key alone runs it a second time.
    press("VK_NUMPAD5");
    const auto all = entities().ofKind(sim::EntityKind::Object, true);
    ASSERT_EQ(all.size(), 74u) << "nothing checks for an earlier ramp";
    // Skips the first ramp's 37 entries. This relies on the list giving older objects first, so
    // that the second half is the new ramp in its own order.
    expectRamp(std::vector<const sim::SimEntity*>(all.begin() + 37, all.end()));
    EXPECT_EQ(notifications("YouTube: ~b~Vexlor"), 2);
}

// Each container is made and handed over in one fixed run of calls, all on
// the handle its CREATE_OBJECT gave and the model hashed once for the ramp;
// the notification comes after the last.
TEST_F(ContainerRamp, EachContainerIsPlacedTurnedFrozenAndReleasedInOrder) {
    run({"model in prop_container_01a"});
    openGameOptions();
    const std::uint32_t frame = activate("Load Map Mod");
    const auto all = host.callsInFrame(frame);
    // Index of the next call to check. The frame also holds the calls of the menu around the ramp,
    // so the search starts the sequence at the first GET_HASH_KEY, whose argument is then checked
    // to be the container's model.
    std::size_t at = 0;
    while (at < all.size() && all[at]->id != NativeId::GET_HASH_KEY) ++at;
    ASSERT_LT(at, all.size());
    EXPECT_EQ(all[at]->str(0), "prop_container_01a");
    // Handles and hashes are turned into double because num() is compared as a double.
    const double model = static_cast<double>(all[at]->resultInteger);
    ++at;
    // The offsets used below are positions in this list: 0 is the request, 2 the creation whose
    // result is the handle, 7 the release of the object. Reordering the list means changing those
    // offsets too.
    const NativeId perContainer[] = {NativeId::REQUEST_MODEL,          NativeId::HAS_MODEL_LOADED,
                                     NativeId::CREATE_OBJECT,          NativeId::SET_ENTITY_ROTATION,
                                     NativeId::FREEZE_ENTITY_POSITION, NativeId::SET_ENTITY_LOD_DIST,
                                     NativeId::SET_MODEL_AS_NO_LONGER_NEEDED,
                                     NativeId::SET_OBJECT_AS_NO_LONGER_NEEDED};
    for (int n = 1; n <= 37; ++n) {
        SCOPED_TRACE("placement " + std::to_string(n));
        // Keeps the eight reads below inside the list. The full ramp takes 37 times 8, so 296
        // calls after the hash.
        ASSERT_LE(at + 8, all.size());
        for (std::size_t k = 0; k < 8; ++k) ASSERT_EQ(all[at + k]->id, perContainer[k]) << "call " << k;
        const double object = static_cast<double>(all[at + 2]->resultInteger);
        EXPECT_EQ(all[at]->num(0), model);
        EXPECT_EQ(all[at + 2]->num(0), model);
        // These four calls take the object as their first argument. Offset 6 is left out because
        // it releases the model and is checked against the model's hash below.
        for (std::size_t k : {3u, 4u, 5u, 7u}) EXPECT_EQ(all[at + k]->num(0), object) << "call " << k;
        // Argument 0 is the object and 1 to 3 are the angles, so the order is argument 4.
        EXPECT_EQ(all[at + 3]->num(4), 2) << "rotation order";
        EXPECT_EQ(all[at + 4]->num(1), 1);
        EXPECT_EQ(all[at + 6]->num(0), model);
        at += 8;
    }
    // After the loop the index stands just past the last container's release, so any extra call
    // slipped in before the notification fails here.
    ASSERT_LT(at, all.size());
    EXPECT_EQ(all[at]->id, NativeId::_SET_NOTIFICATION_TEXT_ENTRY) << "the notification follows the last container";
}

// A model that has to be streamed in stops the whole frame loop for the
// first container only; the other 36 find it in memory.
TEST_F(ContainerRamp, StreamedModelHoldsTheFrameLoopUntilLoaded) {
    run({"model out prop_container_01a", "set model-load-frames 5"});
    openGameOptions();
    const std::uint32_t frame = activate("Load Map Mod");
    EXPECT_TRUE(calls(NativeId::CREATE_OBJECT, frame).empty());
    // Runs four of the five waiting frames one by one, so that f is the frame just run. The fifth,
    // in which the model is there and the ramp is placed, follows the loop.
    for (std::uint32_t f = frame + 1; f < frame + 5; ++f) {
        run({"frames 1"});
        EXPECT_TRUE(calls(NativeId::DRAW_RECT, f).empty()) << "no menu drawn while the model loads, frame " << f;
    }
    run({"frames 1"});
    EXPECT_EQ(calls(NativeId::CREATE_OBJECT, frame + 5).size(), 37u);
    EXPECT_EQ(calls(NativeId::REQUEST_MODEL).size(), 37u);
    // The first container tests once in the activation's frame and once after each of five waits,
    // so 6 times; the other 36 test once each, 42 in all. The request is not repeated while
    // waiting, hence only 37 of those.
    EXPECT_EQ(calls(NativeId::HAS_MODEL_LOADED).size(), 6u + 36u) << "one test before the waits, one after each";
    expectRamp(entities().ofKind(sim::EntityKind::Object, true));
    // The frame that placed the ramp resumed in the middle of the activation; one more frame gives
    // the page a full draw to look at.
    run({"frames 1"});
    EXPECT_TRUE(hasText("YouTube: Vexlor")) << "the menu is back";
}

// A model the game never loads: the activation waits the bounded 5 s once,
// then places nothing and announces nothing, and the menu is back within
// about 5 s of game time instead of 37 waits later.
TEST_F(ContainerRamp, ModelThatNeverLoadsWaitsOnceAndAnnouncesNothing) {
    run({"model unknown prop_container_01a"});
    openGameOptions();
    // Read before activate, so the time measured also includes the frames activate itself runs.
    // The upper bound below allows eight frames for that and for the return.
    const std::uint64_t before = host.gameTime();
    const std::uint32_t frame = activate("Load Map Mod");
    // 0 means not back yet. The loop stops at the first frame that draws a rectangle again, and
    // its limit turns a menu that stays away into a failure instead of a hang.
    std::uint32_t back = 0;
    for (int n = 0; n < 2000 && back == 0; ++n) {
        run({"frames 1"});
        if (!calls(NativeId::DRAW_RECT, host.frame()).empty()) back = host.frame();
    }
    ASSERT_NE(back, 0u) << "the menu never came back";
    const std::uint64_t waited = host.gameTime() - before;
    EXPECT_GE(waited, 5000u);
    EXPECT_LE(waited, 5000u + 8 * host.frameMs) << "the menu is back within about 5 s";
    // Shows that there really was a gap without the menu, and not just a slow clock.
    EXPECT_GT(back, frame + 1);
    // Gives a second attempt time to show itself before the calls are counted.
    run({"frames 30"});
    EXPECT_EQ(calls(NativeId::REQUEST_MODEL).size(), 1u) << "one container tried, not 37";
    EXPECT_TRUE(calls(NativeId::CREATE_OBJECT).empty());
    EXPECT_TRUE(calls(NativeId::FREEZE_ENTITY_POSITION).empty());
    EXPECT_EQ(notifications("YouTube: ~b~Vexlor"), 0) << "no ramp was placed";
    EXPECT_TRUE(entities().ofKind(sim::EntityKind::Object, true).empty());
    EXPECT_TRUE(hasText("YouTube: Vexlor")) << "the page is shown again";
}

// On foot the character itself is the entity moved, so no control is asked for. The eight
// arguments are the entity, the target, three zeros and a final 1.
TEST_F(ContainerRamp, TeleportMovesTheCharacterOnFoot) {
    openGameOptions();
    const std::uint32_t frame = activate("Teleportieren zum Map Mod");
    const auto moved = calls(NativeId::SET_ENTITY_COORDS, frame);
    ASSERT_EQ(moved.size(), 1u);
    const std::vector<double> expected{static_cast<double>(entities().playerPed), RampStartX, RampStartY, RampStartZ,
                                       0, 0, 0, 1};
    for (std::size_t n = 0; n < expected.size(); ++n) EXPECT_EQ(moved[0]->num(n), expected[n]) << "argument " << n;
    EXPECT_TRUE(calls(NativeId::NETWORK_REQUEST_CONTROL_OF_ENTITY, frame).empty());
    EXPECT_EQ(calls(NativeId::LOAD_ALL_OBJECTS_NOW, frame).size(), 1u);
    // The row acts while the page draws: between the page's first hour read and the "Stunde" row's.
    std::vector<std::string> order;
    // Keeps only the three names whose order matters, so other calls the page makes in that frame
    // can change without breaking this test.
    for (const std::string& name : namesInFrame(frame))
        if (name == "GET_CLOCK_HOURS" || name == "SET_ENTITY_COORDS" || name == "LOAD_ALL_OBJECTS_NOW")
            order.push_back(name);
    EXPECT_EQ(order, (std::vector<std::string>{"GET_CLOCK_HOURS", "SET_ENTITY_COORDS", "LOAD_ALL_OBJECTS_NOW",
                                               "GET_CLOCK_HOURS"}));
    const sim::Vec3f at = entities().player().position;
    EXPECT_EQ(at.x, RampStartX);
    EXPECT_EQ(at.y, RampStartY);
    EXPECT_EQ(at.z, RampStartZ);
    EXPECT_TRUE(entities().ofKind(sim::EntityKind::Object).empty()) << "no ramp needed";
}

// In a vehicle the car is moved instead of the character, and control of it has to be gained
// first.
TEST_F(ContainerRamp, TeleportInAVehicleTakesControlAndMovesItWithThePlayer) {
    run({"set control-after 2", "player enter-vehicle kuruma2"});
    const int car = entities().resolve("player-vehicle");
    openGameOptions();
    const std::uint32_t frame = activate("Teleportieren zum Map Mod");
    // Control comes with the second request, and both requests fall in the frame of the
    // activation, so the retry does not wait for another frame.
    EXPECT_EQ(calls(NativeId::NETWORK_REQUEST_CONTROL_OF_ENTITY, frame).size(), 2u);
    const auto moved = calls(NativeId::SET_ENTITY_COORDS, frame);
    ASSERT_EQ(moved.size(), 1u);
    // The only move in the frame is the car's. The player gets no call of its own, and its
    // position below follows from sitting in the car.
    EXPECT_EQ(moved[0]->num(0), car);
    const sim::SimEntity* v = entities().find(car);
    EXPECT_EQ(v->position.x, RampStartX);
    EXPECT_EQ(v->position.y, RampStartY);
    EXPECT_EQ(v->position.z, RampStartZ);
    EXPECT_EQ(entities().player().vehicle, car) << "the player rides along";
    EXPECT_EQ(entities().player().position.z, RampStartZ);
    EXPECT_EQ(calls(NativeId::LOAD_ALL_OBJECTS_NOW, frame).size(), 1u);
}

}  // namespace
