// The simulated game as hostile as the one players run: it reads the
// keyboard itself, streams models in and out, switches the player's
// character, hands handles out again, runs its timer at another pace than
// the frames and takes key messages at any moment of a frame. Each model is
// tried through the natives the plug-in calls.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/host.h"
#include "host/host.h"
#include "host/natives.h"
#include "scenario/scenario.h"
#include "support/script_probe.h"
#include "world/summary.h"
#include "world_fixture.h"

namespace {

// The tests steer one simulated host through scenario lines (`run`) and through natives called
// from a script frame (`onScript`, `probe::start`), then compare what the natives answer with the
// host's own tables. Tests that need several independent worlds build their own `sim::Host`
// instead.
class GameWorld : public WorldTest {
protected:
    // Looks the player's entity up at each call, so after a switch or respawn it gives the ped the
    // player has by then. Copy single values such as `position` to compare before and after.
    sim::SimEntity& player() { return host.world.entities.player(); }
};

// --- Keys the game reads ----------------------------------------------------

// A key tapped while the script makes the given calls in the frame of the
// press (and only then), and whether the game acted on it.
struct KeyCase {
    const char* name;
    const char* key;
    // Runs between `probe::start` and `probe::stop`, which enclose the one frame of the press.
    std::function<void()> script;
    bool acts;
};

// Each case presses one key in the same frame in which the script disables something, then looks
// for that key's effect in the world. The pairs show that the control number and the group both
// matter: Escape is held back by control 200 in group 0, but neither by 199 nor by 200 in group 2,
// while P is held back by 199.
TEST_F(GameWorld, AKeyActsInTheGameUnlessItsControlWasDisabledOnThatFrame) {
    const KeyCase cases[] = {
        {"Escape, nothing disabled", "VK_ESCAPE", [] {}, true},
        {"Escape, control 200 disabled", "VK_ESCAPE", [] { DISABLE_CONTROL_ACTION(0, 200, true); }, false},
        {"Escape, control 199 disabled", "VK_ESCAPE", [] { DISABLE_CONTROL_ACTION(0, 199, true); }, true},
        {"Escape, 200 disabled in group 2 only", "VK_ESCAPE", [] { DISABLE_CONTROL_ACTION(2, 200, true); }, true},
        {"Escape, group 0 all disabled", "VK_ESCAPE", [] { DISABLE_ALL_CONTROL_ACTIONS(0); }, false},
        {"Escape, group 2 all disabled", "VK_ESCAPE", [] { DISABLE_ALL_CONTROL_ACTIONS(2); }, true},
        {"P, nothing disabled", "P", [] {}, true},
        {"P, control 199 disabled", "P", [] { DISABLE_CONTROL_ACTION(0, 199, true); }, false},
        {"6, nothing disabled", "6", [] {}, true},
        {"6, control 162 disabled", "6", [] { DISABLE_CONTROL_ACTION(0, 162, true); }, false},
        {"6, group 0 all disabled", "6", [] { DISABLE_ALL_CONTROL_ACTIONS(0); }, false},
        {"W, nothing disabled", "W", [] {}, true},
        {"W, control 32 disabled", "W", [] { DISABLE_CONTROL_ACTION(0, 32, true); }, false},
        {"F beside a car, nothing disabled", "F", [] {}, true},
        {"F beside a car, control 23 disabled", "F", [] { DISABLE_CONTROL_ACTION(0, 23, true); }, false},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new host for each case, because an open pause menu, a drawn weapon or a taken seat
        // would carry over and decide the next case.
        sim::Host fresh;
        sim::Host& h = fresh;
        // `ASSERT_EQ` returns from the function it stands in, here the lambda, so a scenario line
        // that fails is reported but the case goes on.
        auto line = [&](const std::string& text) { ASSERT_EQ(sim::runScenarioLine(h, text), "") << text; };
        // Only the F cases need the car, but it is spawned for all of them so that they start from
        // the same world.
        line("spawn vehicle car kuruma2 -425.5 1126.4 325.9");
        const sim::Vec3f before = h.world.entities.player().position;
        line(std::string("key down ") + c.key);
        probe::start(h, c.script);
        h.runFrame();
        probe::stop(h);
        // The key goes up before the two further frames, in which nothing is disabled any more. A
        // W still held there would walk and make the disabled case look as if the key had acted.
        line(std::string("key up ") + c.key);
        h.runFrames(2);
        const sim::SimEntity& me = h.world.entities.player();
        const std::string key = c.key;
        // Each key leaves its own trace: the pause menu flag, the weapon, a changed x or y, or the
        // player's vehicle. A new key in the table needs a line here, or `acted` stays false for
        // it.
        bool acted = false;
        if (key == "VK_ESCAPE" || key == "P") acted = h.world.input.pauseMenuActive;
        if (key == "6") acted = me.weapon == sim::gameHash("weapon_pistol");
        if (key == "W") acted = me.position.x != before.x || me.position.y != before.y;
        if (key == "F") acted = me.vehicle == h.world.entities.resolve("car");
        EXPECT_EQ(acted, c.acts);
    }
}

// The plug-in sees the pause menu a key opened; a disable lasts one frame;
// the pause menu takes Escape back whatever the plug-in disables.
TEST_F(GameWorld, ThePauseMenuAKeyOpenedIsSeenByThePluginAndClosedByTheKeyAgain) {
    onScript([] { DISABLE_ALL_CONTROL_ACTIONS(0); });
    run({"key tap VK_ESCAPE", "frames 1"});
    EXPECT_TRUE(host.world.input.pauseMenuActive) << "the disable of the frame before is gone";
    // Starts as false, so the check below also fails if the script never ran.
    bool seen = false;
    onScript([&] { seen = IS_PAUSE_MENU_ACTIVE(); });
    EXPECT_TRUE(seen);
    // This time the disable and the tap share a frame. The same disable keeps Escape from opening
    // the menu, as the key table above shows, but it does not keep it from closing one.
    probe::start(host, [] { DISABLE_ALL_CONTROL_ACTIONS(0); });
    run({"key tap VK_ESCAPE", "frames 1"});
    probe::stop(host);
    EXPECT_FALSE(host.world.input.pauseMenuActive);
    // One opening and one closing for two taps: the second tap did not open the menu again in the
    // frame it closed it.
    EXPECT_EQ(host.world.keys.pauseMenuOpened, 1);
    EXPECT_EQ(host.world.keys.pauseMenuClosed, 1);
}

TEST_F(GameWorld, DigitsSelectTheirSlotsWeaponAsThePluginReadsIt) {
    const struct {
        const char* key;
        const char* weapon;
        bool armed;
    } cases[] = {{"6", "weapon_pistol", true}, {"3", "weapon_pumpshotgun", true}, {"1", "weapon_unarmed", false},
                 {"9", "weapon_sniperrifle", true}};
    for (const auto& c : cases) {
        run({std::string("key tap ") + c.key, "frames 1"});
        // Both are reset for each key, so an answer left over from the key before cannot pass. For
        // key 1 the native returns false and still has to write the hash of the unarmed weapon.
        Hash weapon = 0;
        bool armed = false;
        onScript([&] { armed = GET_CURRENT_PED_WEAPON(PLAYER_PED_ID(), &weapon, true); });
        EXPECT_EQ(weapon, sim::gameHash(c.weapon)) << c.key;
        EXPECT_EQ(armed, c.armed) << c.key;
    }
    // The player starts unarmed and each of the four keys picks another weapon than the one before
    // it, so every tap counts as a change.
    EXPECT_EQ(host.world.keys.weaponChanges, 4);
}

// W, A, S, D walk in the ped's own axes at walking pace; in a vehicle they do nothing.
TEST_F(GameWorld, HeldLettersWalkTheCharacterOnFoot) {
    run({"player at 0 0 10 0"});  // heading 0: ahead is +y, right is +x
    const struct {
        const char* key;
        float dx, dy;
    } cases[] = {{"W", 0, 1}, {"S", 0, -1}, {"A", -1, 0}, {"D", 1, 0}};
    // Ten frames of 16 ms are 0.16 s, so each letter should move the ped 0.16 times the walking
    // speed.
    const float tenFrames = sim::WalkingSpeed * 0.016f * 10;
    for (const auto& c : cases) {
        const sim::Vec3f from = player().position;
        // The key is released before the extra frame, so exactly ten frames walk. The start is
        // read anew for each letter, which keeps the four distances independent of each other.
        run({std::string("key down ") + c.key, "frames 10", std::string("key up ") + c.key, "frames 1"});
        EXPECT_NEAR(player().position.x - from.x, c.dx * tenFrames, 1e-3) << c.key;
        EXPECT_NEAR(player().position.y - from.y, c.dy * tenFrames, 1e-3) << c.key;
    }
    Vector3 at{};
    onScript([&] { at = GET_ENTITY_COORDS(PLAYER_PED_ID(), true); });
    EXPECT_NEAR(at.y, 0.0f, 1e-3) << "W then S: back where it started";
    run({"player enter-vehicle kuruma2"});
    const sim::Vec3f seated = player().position;
    run({"key down W", "frames 10", "key up W", "frames 1"});
    // Compared exactly, not within a tolerance: seated, the character must not move at all.
    EXPECT_EQ(player().position.y, seated.y);
}

TEST_F(GameWorld, FGetsIntoTheNearestVehicleWithAFreeSeatAndOutAgain) {
    // The far car is spawned first, five units beyond the near one, so taking the first vehicle in
    // the table would give the wrong answer. Seat -1 is the driver's, which is why the player ends
    // up in seat 0 below.
    run({"spawn vehicle far kuruma2 -425.5 1130.4 325.9", "spawn vehicle near kuruma2 -425.5 1125.4 325.9",
         "occupy near -1", "key tap F", "frames 1"});
    const int near = host.world.entities.resolve("near");
    EXPECT_EQ(player().vehicle, near) << "the nearest, though its driver's seat is taken";
    EXPECT_EQ(host.world.entities.find(near)->occupantOf(0), host.world.entities.playerPed);
    Vehicle in = 0;
    onScript([&] { in = GET_VEHICLE_PED_IS_IN(PLAYER_PED_ID(), false); });
    EXPECT_EQ(in, near);
    // The same key works both ways: on foot it gets in, seated it gets out.
    run({"key tap F", "frames 1"});
    EXPECT_EQ(player().vehicle, 0);
    run({"player at 500 500 0", "key tap F", "frames 1"});
    EXPECT_EQ(player().vehicle, 0) << "nothing within reach";
    // Three taps, but one entry and one exit: the tap with no vehicle in reach counts as neither.
    EXPECT_EQ(host.world.keys.vehiclesEntered, 1);
    EXPECT_EQ(host.world.keys.vehiclesLeft, 1);
}

TEST_F(GameWorld, WithGameReadsKeysOffNoKeyActsAndTheSummarySaysWhatKeysDid) {
    run({"set game-reads-keys off", "key tap VK_ESCAPE", "key tap 6", "key down W", "frames 5", "key up W"});
    EXPECT_FALSE(host.world.input.pauseMenuActive);
    EXPECT_EQ(player().weapon, sim::gameHash("weapon_unarmed"));
    // W was held for five frames, so walking would have shown here.
    EXPECT_EQ(host.world.keys.walkedFrames, 0);

    // Both taps fall in one frame and are handled in the order given, so Escape is the last key
    // action the world remembers.
    run({"set game-reads-keys on", "key tap 6", "key tap VK_ESCAPE", "frames 1"});
    std::ostringstream report;
    // The host keeps a pointer to this local stream, so the stream has to live as long as anything
    // is reported to it.
    host.report = &report;
    run({"show"});
    EXPECT_NE(report.str().find("keys: pause menu opened 1 times by a key (now up), weapon changed 1 times (now "
                                "weapon_pistol), walked 0 frames (0.0 units)"),
              std::string::npos)
        << report.str();
    EXPECT_EQ(host.world.keys.last, "Escape: the pause menu opened");
}

// --- Models out of memory -----------------------------------------------------

TEST_F(GameWorld, AModelIsInMemoryOnlyAfterItsRequestAndItsLoadTime) {
    const Hash car = sim::gameHash("kuruma2");
    // Starts at -1, so that the 0 checked below can only come from the native refusing the
    // creation.
    Vehicle unasked = -1;
    onScript([&] { unasked = CREATE_VEHICLE(car, 0, 0, 0, 0, true, true, false); });
    EXPECT_EQ(unasked, 0) << "not in memory unless asked for";
    EXPECT_EQ(sim::summarize(host.world).creationsRefused, 1);

    std::vector<bool> loaded;
    probe::start(host, [&] {
        // The list is empty in the first frame only, so the model is requested once and afterwards
        // merely polled. The request's own frame already polls: frames 1 to 3 answer false, frames
        // 4 and 5 true.
        if (loaded.empty()) REQUEST_MODEL(car);
        loaded.push_back(HAS_MODEL_LOADED(car));
    });
    host.runFrames(5);
    probe::stop(host);
    EXPECT_EQ(loaded, (std::vector<bool>{false, false, false, true, true})) << "three frames of loading";
    Vehicle made = 0;
    onScript([&] { made = CREATE_VEHICLE(car, 0, 0, 0, 0, true, true, false); });
    EXPECT_NE(made, 0);

    // Another model than before, so the earlier request cannot be what makes this creation work.
    // No loading frames are needed after this line.
    run({"model in adder"});
    onScript([&] { made = CREATE_VEHICLE(sim::gameHash("adder"), 0, 0, 0, 0, true, true, false); });
    EXPECT_NE(made, 0) << "a scenario may put a model in memory";
}

// Released, a model leaves memory after the eviction time, unless a live
// entity still uses it or it is asked for again.
TEST_F(GameWorld, AReleasedModelLeavesMemoryUnlessUsedOrAskedForAgain) {
    // With an eviction time of ten frames the three models part ways: kuruma2 is released and
    // unused, adder is released while a car of it lives, and the chimp is released but requested
    // again.
    run({"set model-evict-frames 10", "model in kuruma2", "model in adder", "model in a_c_chimp"});
    const Hash kuruma = sim::gameHash("kuruma2"), adder = sim::gameHash("adder"), chimp = sim::gameHash("a_c_chimp");
    Vehicle used = 0;
    onScript([&] {
        used = CREATE_VEHICLE(adder, 0, 0, 0, 0, true, true, false);
        SET_MODEL_AS_NO_LONGER_NEEDED(kuruma);
        SET_MODEL_AS_NO_LONGER_NEEDED(adder);
        SET_MODEL_AS_NO_LONGER_NEEDED(chimp);
    });
    run({"frames 5"});
    // Five frames after the release is still inside the ten, so the chimp is in memory when asked
    // for again. The ten frames that follow take kuruma2 well past its time.
    onScript([&] { REQUEST_MODEL(chimp); });
    run({"frames 10"});
    // Each starts as the opposite of what is expected, so a script that did not run cannot pass.
    bool kurumaIn = true, adderIn = false, chimpIn = false;
    onScript([&] {
        kurumaIn = HAS_MODEL_LOADED(kuruma);
        adderIn = HAS_MODEL_LOADED(adder);
        chimpIn = HAS_MODEL_LOADED(chimp);
    });
    EXPECT_FALSE(kurumaIn) << "released and unused: gone";
    EXPECT_TRUE(adderIn) << "a live car of the model keeps it";
    EXPECT_TRUE(chimpIn) << "asked for again before it went";
    // The adder's ten frames are long over by now, so deleting the car is enough: the check in the
    // next script call finds the model gone without a second eviction wait.
    onScript([&] { DELETE_ENTITY(&used); });
    onScript([&] { adderIn = HAS_MODEL_LOADED(adder); });
    EXPECT_FALSE(adderIn) << "its last user gone, the release takes effect";
}

// --- Character switch and respawn ---------------------------------------------

TEST_F(GameWorld, ASwitchedOrRespawnedCharacterIsANewPedAndTheCameraStaysOnTheOldOne) {
    // The old ped gets a weapon and is hidden, so that an unarmed, visible ped after the switch
    // proves that neither was carried over.
    run({"player weapon weapon_pistol", "player visible off"});
    Ped first = 0;
    Cam cam = 0;
    onScript([&] {
        first = PLAYER_PED_ID();
        cam = CREATE_CAM("DEFAULT_SCRIPTED_CAMERA", true);
        ATTACH_CAM_TO_ENTITY(cam, first, 0, 0, 8.5f, true);
    });
    const sim::Vec3f at = player().position;
    run({"player switch"});
    Ped second = 0, ofPlayer = 0;
    Hash weapon = 0;
    bool visible = false;
    onScript([&] {
        second = PLAYER_PED_ID();
        ofPlayer = GET_PLAYER_PED(PLAYER_ID());
        GET_CURRENT_PED_WEAPON(second, &weapon, true);
        visible = IS_ENTITY_VISIBLE(second);
    });
    EXPECT_NE(second, first);
    EXPECT_EQ(second, ofPlayer);
    EXPECT_EQ(player().position.x, at.x);
    EXPECT_EQ(player().position.y, at.y);
    EXPECT_EQ(weapon, sim::gameHash("weapon_unarmed"));
    EXPECT_TRUE(visible);
    EXPECT_NE(host.world.entities.find(first), nullptr) << "kept as a world ped";
    EXPECT_EQ(host.world.entities.resolve("previous-player"), first);
    EXPECT_EQ(host.world.cameras.find(cam)->attachedTo, first) << "the camera stays with the old ped";

    // With `delete` the ped the player leaves is removed, whereas the plain switch above kept it
    // in the world.
    run({"player switch delete"});
    EXPECT_EQ(host.world.entities.find(second), nullptr);
    run({"player respawn 100 200 30"});
    Ped third = 0;
    onScript([&] { third = PLAYER_PED_ID(); });
    EXPECT_EQ(player().position.x, 100.0f);
    EXPECT_EQ(player().position.z, 30.0f);
    // Of the peds the player went through, only the one left by the plain switch remains beside
    // the current one. The second was deleted, and the respawn leaves no further ped behind.
    EXPECT_EQ(host.world.entities.ofKind(sim::EntityKind::Ped).size(), 2u) << "the first and the respawned one";
    EXPECT_NE(third, 0);
}

// --- Handles handed out again ---------------------------------------------------

TEST_F(GameWorld, WithHandleReuseAStaleHandleNamesSomebodyElsesEntityAndIsStillCounted) {
    run({"set handle-reuse on", "model in kuruma2"});
    Vehicle mine = 0;
    onScript([&] { mine = CREATE_VEHICLE(sim::gameHash("kuruma2"), 0, 0, 0, 0, true, true, false); });
    // Copied before the deletion, because `DELETE_ENTITY` takes the address of `mine` and may
    // change it. The test needs the old number.
    const Vehicle kept = mine;
    onScript([&] { DELETE_ENTITY(&mine); });
    run({"spawn vehicle theirs adder 50 50 0"});
    EXPECT_EQ(host.world.entities.resolve("theirs"), kept) << "the handle was given to the next entity";
    bool exists = false;
    // The handle is valid again but names an entity the script did not create. The call therefore
    // works on that car and is still counted as use of a deleted handle.
    onScript([&] {
        exists = DOES_ENTITY_EXIST(kept);
        SET_ENTITY_COORDS(kept, 1, 2, 3, false, false, false, true);
    });
    EXPECT_TRUE(exists) << "the stale handle names the world's car now";
    EXPECT_EQ(host.world.entities.labelled("theirs")->position.x, 1.0f) << "and the call moved it";
    EXPECT_EQ(host.world.handleUse.callsOnDeleted, 1) << "a call on a handle after its entity left";

    // Handed the number again by the game, the plug-in may use it.
    run({"delete theirs"});
    Vehicle again = 0;
    onScript([&] {
        again = CREATE_VEHICLE(sim::gameHash("kuruma2"), 0, 0, 0, 0, true, true, false);
        SET_ENTITY_COORDS(again, 4, 5, 6, false, false, false, true);
    });
    EXPECT_EQ(again, kept);
    EXPECT_EQ(host.world.handleUse.callsOnDeleted, 1);
}

TEST_F(GameWorld, WithoutHandleReuseEveryEntityGetsANewHandle) {
    // The first car is deleted before the second is spawned, since only then would its handle be
    // free to be given out again.
    run({"spawn vehicle a adder 0 0 0", "delete a", "spawn vehicle b adder 0 0 0"});
    EXPECT_NE(host.world.entities.resolve("a"), host.world.entities.resolve("b"));
}

// --- Time ------------------------------------------------------------------------

TEST_F(GameWorld, TheGameTimerRunsAtItsScaleWhileTicksAndWaitsKeepTheFramesTime) {
    const struct {
        const char* setting;
        float timeScale;     // SET_TIME_SCALE by the script
        std::uint32_t timer; // game-timer ms after 10 frames of 16 ms
    } cases[] = {{"1", 1.0f, 160}, {"0", 1.0f, 0}, {"0.5", 1.0f, 80}, {"follow", 0.25f, 40}, {"follow", 1.0f, 160}};
    // A number sets the timer's pace outright: at 0.5 ten frames give 80 ms instead of 160. With
    // `follow` the pace is the script's time scale, so 0.25 gives 40 ms.
    for (const auto& c : cases) {
        sim::Host h;
        ASSERT_EQ(sim::runScenarioLine(h, std::string("set timer-scale ") + c.setting), "");
        const float scale = c.timeScale;
        probe::start(h, [scale] { SET_TIME_SCALE(scale); });
        h.runFrame();
        probe::stop(h);
        // Read after the frame that set the time scale, so the differences cover just the ten
        // frames that follow, all at the new pace. The scale stays in force after the probe has
        // stopped.
        const std::uint32_t timer = h.gameTimer, tick = h.tickCount;
        h.runFrames(10);
        EXPECT_EQ(h.gameTimer - timer, c.timer) << c.setting << " at time scale " << c.timeScale;
        EXPECT_EQ(h.tickCount - tick, 160u) << c.setting;
    }
    // A wait ends on the frames' time even while the timer stands still.
    run({"set timer-scale 0"});
    // Counts how often the script body starts. A wait of 100 ms ends after about seven frames of
    // 16 ms, so 20 frames give at least two starts. Measured on the halted timer, the wait would
    // not end and the count would stay at 1.
    int resumed = 0;
    probe::start(host, [&] {
        ++resumed;
        hostWait(100);
    });
    host.runFrames(20);
    probe::stop(host);
    EXPECT_GE(resumed, 2);
}

// --- Key arrival -------------------------------------------------------------------

std::vector<std::uint32_t> arrivalTicks;
// The tick count it reads is the moment at which the host lets this message arrive, which may lie
// before the tick of the frame.
void recordArrival(std::uint32_t, std::uint16_t, std::uint8_t, int, int, int, int) {
    arrivalTicks.push_back(sim::Host::current().tickCount);
}

// How long before its frame's tick count each of six messages arrived.
std::vector<std::uint32_t> spreadArrivals(const std::string& seed) {
    sim::Host h;
    for (const std::string& line : std::vector<std::string>{"set frame-ms 125", "set key-arrival spread", "set seed " + seed})
        EXPECT_EQ(sim::runScenarioLine(h, line), "");
    h.keyboardHandlerRegister(&recordArrival);
    h.runFrame();
    // Drops whatever the first frame may have recorded, so that the list holds only the six keys
    // pressed below.
    arrivalTicks.clear();
    for (const char* key : {"A", "B", "C", "D", "E", "F"}) EXPECT_EQ(sim::runScenarioLine(h, std::string("key down ") + key), "");
    const std::uint32_t frameTick = h.tickCount;
    h.runFrame();
    EXPECT_EQ(h.tickCount, frameTick + 125) << "the frame's own tick count is back, then moves on";
    std::vector<std::uint32_t> before;
    // Unsigned subtraction: a message arriving 40 ms before the frame gives 40, while one arriving
    // after it would wrap to a huge number and fail the caller's upper limit of 125.
    for (const std::uint32_t tick : arrivalTicks) before.push_back(frameTick - tick);
    return before;
}

TEST_F(GameWorld, SpreadKeyMessagesArriveInOrderWithinTheFrameBeforeTheirs) {
    const std::vector<std::uint32_t> early = spreadArrivals("3");
    ASSERT_EQ(early.size(), 6u);
    for (std::size_t n = 0; n < early.size(); ++n) {
        EXPECT_GE(early[n], 1u);
        EXPECT_LE(early[n], 125u) << "within the 125 ms before the frame";
        if (n > 0) {
            // The values count backwards from the frame, so a later message has a smaller or equal
            // one: 90, 60, 60 is in order, 60, 90 is not.
            EXPECT_LE(early[n], early[n - 1]) << "in order";
        }
    }
    EXPECT_NE(early.front(), early.back()) << "not all at one moment";
    // Every call builds its own host and sets the seed anew, so no random state is left over from
    // the call before.
    EXPECT_EQ(spreadArrivals("3"), early) << "the same seed, the same moments";
    EXPECT_NE(spreadArrivals("4"), early);
}

// --- Scale -------------------------------------------------------------------------

// What leaves the world leaves its tables; the summary counts calls it did not keep.
TEST_F(GameWorld, ALongLifeKeepsOnlyWhatLivesAndCountsEveryCall) {
    // Turns off the list of single calls, while the counters checked below go on.
    host.keepCalls = false;
    run({"model in kuruma2"});
    // The body runs 5000 times with three natives each, which gives the 15000 calls below. Each
    // car is deleted in the run that made it, so none is left at the end.
    onScript(
        [] {
            Vehicle v = CREATE_VEHICLE(0x187D938D, 0, 0, 0, 0, true, true, false);
            ADD_EXPLOSION(0, 0, 0, 1, 1, true, false, 0, false);
            DELETE_ENTITY(&v);
        },
        5000);
    EXPECT_EQ(host.world.entities.all.size(), 1u) << "the player alone";
    EXPECT_EQ(host.callCount(NativeId::CREATE_VEHICLE), 5000u);
    EXPECT_EQ(host.callCountTotal(), 15000u);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(host.world.effects.explosions.total(), 5000u);
    // `total()` goes on counting while the stored list stays shorter than that. The last check
    // shows that the newest explosion is among those kept.
    EXPECT_LT(host.world.effects.explosions.size(), 5000u);
    EXPECT_EQ(host.world.effects.explosions.back().frame, host.frame());
}

}  // namespace
