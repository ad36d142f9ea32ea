// Massacre mode over whole frames, in a game that has no model in memory
// until asked: the seventeen draws of a frame and what each one places, the
// spawns skipped while their models arrive, the answer to players aiming at
// the character, the closest vehicle, and a long run that stays within the
// game's pools.
#include <algorithm>
#include <array>
#include <iterator>

#include "feature_menu.h"
#include "features/massacre.h"

namespace {

constexpr std::array<Hash, 10> VehicleModels{0xEB298297, 0x05852838, 0x58B3979C, 0x06FF6914, 0x185484E1,
                                             0xE644E480, 0x09D80F93, 0x3C4E2113, 0x3822BDFE, 0x39D6E83F};
constexpr std::array<Hash, 10> PedModels{0x644AC75E, 0x06C3F072, 0xFCFA9E1E, 0x303638A7, 0x3BD99114,
                                         0xDC59940D, 0x36E70600, 0x348065F5, 0x573201B8, 0x2E140314};
constexpr Hash FighterModel = 0xAC4B4506;
// The natives of the tick whose first argument is an entity the tick pushes, kills, places from or sets up.
constexpr NativeId ActOnAnEntity[] = {NativeId::APPLY_FORCE_TO_ENTITY, NativeId::NETWORK_EXPLODE_VEHICLE,
                                      NativeId::EXPLODE_PED_HEAD, NativeId::GET_OFFSET_FROM_ENTITY_IN_WORLD_COORDS,
                                      NativeId::PED_TO_NET, NativeId::SET_PED_COMBAT_ABILITY,
                                      NativeId::TASK_COMBAT_HATED_TARGETS_AROUND_PED};

class Massacre : public FeatureMenuTest {
protected:
    // Switches the mode on; its first tick runs in the frame after the returned one.
    std::uint32_t switchOn() {
        openGameOptions();
        return activate("Massaker Mode");
    }

    struct Draw {
        bool isInt;
        double min, max;
        double value = 0;
    };
    std::vector<Draw> drawsIn(std::uint32_t frame) const {
        std::vector<Draw> draws;
        for (const sim::CallRecord* c : host.callsInFrame(frame)) {
            if (c->id == NativeId::GET_RANDOM_FLOAT_IN_RANGE)
                draws.push_back({false, c->num(0), c->num(1), c->resultVector[0]});
            else if (c->id == NativeId::GET_RANDOM_INT_IN_RANGE)
                draws.push_back({true, c->num(0), c->num(1), static_cast<double>(c->resultInteger)});
        }
        return draws;
    }
    // The seventeen draws of a tick, whatever it spawned: the same ranges in the same order.
    void expectSeventeenDraws(std::uint32_t tick) const {
        const Draw expected[] = {
            {false, 0.4, 20}, {false, 5, 25}, {false, 5, 25}, {true, 1, 10},  {false, 0, 360}, {true, 1, 10},
            {false, 0.4, 20}, {false, 5, 25}, {false, 5, 25}, {false, 0, 360}, {false, 0.4, 20}, {false, 5, 25},
            {false, 5, 25},   {false, 0.4, 20}, {false, 5, 25}, {false, 5, 25}, {false, 0, 360},
        };
        const std::vector<Draw> draws = drawsIn(tick);
        ASSERT_EQ(draws.size(), 17u) << "frame " << tick;
        for (std::size_t n = 0; n < 17; ++n) {
            EXPECT_EQ(draws[n].isInt, expected[n].isInt) << "frame " << tick << ", draw " << n + 1;
            EXPECT_NEAR(draws[n].min, expected[n].min, 1e-6) << "frame " << tick << ", draw " << n + 1;
            EXPECT_NEAR(draws[n].max, expected[n].max, 1e-6) << "frame " << tick << ", draw " << n + 1;
        }
    }

    // A tick that made all three spawns: a car and two peds.
    bool fullTick(std::uint32_t frame) const {
        return calls(NativeId::CREATE_VEHICLE, frame).size() == 1 && calls(NativeId::CREATE_PED, frame).size() == 2;
    }
    // Runs frames until one makes all three spawns, which happens once the
    // models the frame draws have arrived; returns that frame.
    std::uint32_t untilAFullTick() {
        for (int n = 0; n < 60; ++n) {
            run({"frames 1"});
            if (fullTick(host.frame())) return host.frame();
        }
        ADD_FAILURE() << "no tick made all three spawns";
        return host.frame();
    }

    std::vector<const sim::SimEntity*> created(sim::EntityKind kind) const {
        return host.world.entities.ofKind(kind, true);
    }

    static void expectAt(const sim::Vec3f& at, const sim::Vec3f& expected) {
        EXPECT_NEAR(at.x, expected.x, 1e-3);
        EXPECT_NEAR(at.y, expected.y, 1e-3);
        EXPECT_NEAR(at.z, expected.z, 1e-3);
    }
};

// The draws in order, then where each lands: P1 (draws 1-3) holds the car,
// P2 (7-9) the first ped and the first explosion, P3 (11-13) the second
// explosion and P4 (14-16) the fighter, P3 and P4 taken from the first ped.
TEST_F(Massacre, OneFrameMakesSeventeenDrawsInOrderAndPlacesWhatTheyChose) {
    switchOn();
    const std::uint32_t tick = untilAFullTick();
    expectSeventeenDraws(tick);
    const std::vector<Draw> draws = drawsIn(tick);
    ASSERT_EQ(draws.size(), 17u);
    auto d = [&](int n) { return static_cast<float>(draws[static_cast<std::size_t>(n - 1)].value); };

    const sim::SimEntity& player = entities().player();
    const auto peds = calls(NativeId::CREATE_PED, tick);
    const sim::SimEntity* carMade = entities().find(static_cast<int>(calls(NativeId::CREATE_VEHICLE, tick)[0]->resultInteger));
    const sim::SimEntity* firstMade = entities().find(static_cast<int>(peds[0]->resultInteger));
    const sim::SimEntity* fighterMade = entities().find(static_cast<int>(peds[1]->resultInteger));
    ASSERT_TRUE(carMade && firstMade && fighterMade);
    const sim::SimEntity& car = *carMade;
    const sim::SimEntity& first = *firstMade;
    const sim::SimEntity& fighter = *fighterMade;

    expectAt(car.position, sim::offsetInWorld(player, d(3), d(2), d(1)));
    EXPECT_EQ(car.model, VehicleModels[static_cast<std::size_t>(d(4)) - 1]);
    EXPECT_FLOAT_EQ(car.heading, d(5));
    EXPECT_TRUE(car.exploded);
    ASSERT_EQ(car.forces.size(), 1u);
    EXPECT_EQ(car.forces[0].offset.y, 13.0f);

    const sim::Vec3f p2 = sim::offsetInWorld(player, d(9), d(8), d(7));
    expectAt(first.position, p2);
    EXPECT_EQ(first.model, PedModels[static_cast<std::size_t>(d(6)) - 1]);
    EXPECT_FLOAT_EQ(first.heading, d(10));
    EXPECT_EQ(first.pedType, 22);
    EXPECT_TRUE(first.dead);
    EXPECT_EQ(first.killedWith, 0x13579279u);

    expectAt(fighter.position, sim::offsetInWorld(first, d(16), d(15), d(14)));
    EXPECT_EQ(fighter.model, FighterModel);
    EXPECT_FLOAT_EQ(fighter.heading, d(17));
    EXPECT_EQ(fighter.combatAbility, 100);
    ASSERT_EQ(fighter.tasks.size(), 1u);
    EXPECT_EQ(fighter.tasks[0].kind, sim::PedTask::CombatHatedTargets);
    EXPECT_EQ(fighter.tasks[0].radius, 400.0f);
    EXPECT_EQ(calls(NativeId::PED_TO_NET, tick).size(), 1u);

    std::vector<sim::Explosion> blasts;
    for (const sim::Explosion& e : host.world.effects.explosions)
        if (e.frame == tick) blasts.push_back(e);
    ASSERT_EQ(blasts.size(), 3u);
    EXPECT_EQ(blasts[0].vehicle, car.handle);
    EXPECT_EQ(blasts[1].type, 26);
    EXPECT_EQ(blasts[1].damageScale, 4.0f);
    expectAt(blasts[1].at, p2);
    EXPECT_EQ(blasts[2].type, 13);
    EXPECT_EQ(blasts[2].damageScale, 8.0f);
    expectAt(blasts[2].at, sim::offsetInWorld(first, d(13), d(12), d(11)));

    // Every offset is positive along the entity's own axes.
    for (int n : {1, 2, 3, 7, 8, 9, 11, 12, 13, 14, 15, 16}) EXPECT_GT(d(n), 0.0f) << "draw " << n;
}

// The tick's calls in their order, the thirty aim tests (one per player
// slot) taken as one, for the first tick, in which no model is in memory
// yet, and for the first tick that makes all three spawns. A spawn whose
// model is not in memory asks for it and is skipped with every call on
// what it would have made; P3 and P4 are then asked of the character. A
// spawn made: the first ped is pushed and killed before the explosion at
// its spawn point, and the points of the second explosion and the fighter
// are asked of the first ped after that.
TEST_F(Massacre, OneFrameCallsInTheOrderOfTheTick) {
    const std::uint32_t firstTick = switchOn() + 1;
    const std::uint32_t fullTick = untilAFullTick();
    ASSERT_GT(fullTick, firstTick);
    const std::string F = "GET_RANDOM_FLOAT_IN_RANGE", I = "GET_RANDOM_INT_IN_RANGE",
                      Offset = "GET_OFFSET_FROM_ENTITY_IN_WORLD_COORDS", Has = "HAS_MODEL_LOADED",
                      Request = "REQUEST_MODEL", Push = "APPLY_FORCE_TO_ENTITY";
    for (const std::uint32_t tick : {firstTick, fullTick}) {
        SCOPED_TRACE(tick == firstTick ? "the first tick" : "the first full tick");
        const bool made = tick == fullTick;
        std::vector<const sim::CallRecord*> record;
        std::vector<std::string> names;
        bool begun = false;
        for (const sim::CallRecord* c : host.callsInFrame(tick)) {
            if (!begun) {
                begun = c->id == NativeId::GET_VEHICLE_PED_IS_IN;
                continue;
            }
            if (c->id == NativeId::GET_CLOCK_HOURS) break;  // the page's first call
            const bool aim =
                c->id == NativeId::IS_PLAYER_TARGETTING_ENTITY || c->id == NativeId::IS_PLAYER_FREE_AIMING_AT_ENTITY;
            if (aim && !names.empty() && names.back() == "(aim tests)") continue;
            names.push_back(aim ? "(aim tests)" : std::string(c->name()));
            record.push_back(c);
        }
        ASSERT_GE(record.size(), 8u);
        const bool closestPushed = record[7]->resultInteger != 0;  // an earlier car may stand near P1
        std::vector<std::string> expected{"PLAYER_PED_ID", F, F, F, Offset, "(aim tests)", "GET_CLOSEST_VEHICLE",
                                          "DOES_ENTITY_EXIST"};
        auto add = [&](std::initializer_list<std::string> more) { expected.insert(expected.end(), more); };
        if (closestPushed) add({Push});
        add({I, F, Has});
        made ? add({"CREATE_VEHICLE", Push, "NETWORK_EXPLODE_VEHICLE"}) : add({Request});
        add({I, F, F, F, Offset, F, Has});
        made ? add({"CREATE_PED", Push, "EXPLODE_PED_HEAD"}) : add({Request});
        add({"ADD_EXPLOSION", F, F, F, Offset, "ADD_EXPLOSION", F, F, F, Offset, F, Has});
        made ? add({"CREATE_PED", "PED_TO_NET", "SET_PED_COMBAT_ABILITY", "TASK_COMBAT_HATED_TARGETS_AROUND_PED"})
             : add({Request});
        ASSERT_EQ(names, expected);

        const int ped = entities().playerPed;
        std::vector<const sim::CallRecord*> offsets, creations;
        for (const sim::CallRecord* c : record) {
            if (c->id == NativeId::GET_OFFSET_FROM_ENTITY_IN_WORLD_COORDS) offsets.push_back(c);
            if (c->id == NativeId::CREATE_VEHICLE || c->id == NativeId::CREATE_PED) creations.push_back(c);
            // Nothing acts on an entity that was not made.
            const bool onEntity = std::find(std::begin(ActOnAnEntity), std::end(ActOnAnEntity), c->id) !=
                                  std::end(ActOnAnEntity);
            EXPECT_FALSE(onEntity && c->num(0) == 0) << c->name() << " on no entity";
        }
        ASSERT_EQ(offsets.size(), 4u);
        EXPECT_EQ(offsets[0]->num(0), ped);
        EXPECT_EQ(offsets[1]->num(0), ped);
        const double around = made ? static_cast<double>(creations[1]->resultInteger) : ped;
        EXPECT_EQ(offsets[2]->num(0), around) << "P3 is taken near the first ped, or near the character without one";
        EXPECT_EQ(offsets[3]->num(0), around);
        // The model asked for and then spawned is the one drawn.
        const std::size_t carDraw = closestPushed ? 9 : 8;
        const Hash carModel = VehicleModels[static_cast<std::size_t>(record[carDraw]->resultInteger) - 1];
        EXPECT_EQ(record[carDraw + 2]->num(0), carModel);
        EXPECT_EQ(record[carDraw + 3]->num(0), carModel);
        if (!made) continue;

        const int car = static_cast<int>(creations[0]->resultInteger);
        const int fighter = static_cast<int>(creations[2]->resultInteger);
        const std::size_t at = carDraw + 3;  // CREATE_VEHICLE
        EXPECT_EQ(record[at + 1]->num(0), car);
        EXPECT_EQ(record[at + 2]->num(0), car);
        for (std::size_t n = 1; n < 4; ++n) EXPECT_EQ(record[at + 2]->num(n), 1) << "NETWORK_EXPLODE_VEHICLE argument " << n;
        // The closest vehicle is looked for around P1, of any model.
        const sim::CallRecord& p1 = *record[4];
        for (std::size_t n = 0; n < 3; ++n) EXPECT_EQ(record[6]->num(n), p1.resultVector[n]) << "coordinate " << n;
        EXPECT_EQ(record[6]->num(4), 0);
        EXPECT_EQ(record[7]->num(0), record[6]->resultInteger);
        const auto task = calls(NativeId::TASK_COMBAT_HATED_TARGETS_AROUND_PED, tick);
        ASSERT_EQ(task.size(), 1u);
        EXPECT_EQ(task[0]->num(0), fighter);
        EXPECT_EQ(task[0]->num(2), 0);
    }
}

// Every model out of memory and 30 frames from arriving: the first 30
// ticks ask for what they draw and spawn nothing, each with its seventeen
// draws, its two explosions and its answer to the aimer; the spawns begin
// as the models arrive, the game refuses no creation, and a long run stays
// within the mode's bound.
TEST_F(Massacre, WithEveryModelOutOfMemoryTheSpawnsBeginAsTheModelsArrive) {
    run({"set model-load-frames 30", "other-player 5 aim both"});
    const std::uint32_t firstTick = switchOn() + 1;
    run({"frames 30"});
    for (std::uint32_t tick = firstTick; tick < firstTick + 30; ++tick) {
        expectSeventeenDraws(tick);
        EXPECT_EQ(calls(NativeId::ADD_EXPLOSION, tick).size(), 2u);
        EXPECT_EQ(calls(NativeId::APPLY_FORCE_TO_ENTITY, tick).size(), 1u) << "the aimer";
        EXPECT_EQ(calls(NativeId::REQUEST_MODEL, tick).size(), 3u);
    }
    EXPECT_TRUE(calls(NativeId::CREATE_VEHICLE).empty());
    EXPECT_TRUE(calls(NativeId::CREATE_PED).empty());

    // The fighter's one model, asked for in the first tick, is there 30 frames later.
    run({"frames 1"});
    const auto arrived = calls(NativeId::CREATE_PED, firstTick + 30);
    ASSERT_FALSE(arrived.empty());
    EXPECT_EQ(arrived.back()->num(1), FighterModel);
    // The first car and the first ped follow within a few frames, as soon as a tick draws a model that has arrived.
    run({"frames 5"});
    EXPECT_FALSE(calls(NativeId::CREATE_VEHICLE).empty());
    EXPECT_GT(calls(NativeId::CREATE_PED).size(), 6u);
    EXPECT_EQ(entities().creationsRefused, 0);

    host.keepCalls = false;
    run({"frames 3000"});
    host.keepCalls = true;
    EXPECT_EQ(created(sim::EntityKind::Vehicle).size(), 30u);
    EXPECT_EQ(created(sim::EntityKind::Ped).size(), 60u);
    EXPECT_EQ(entities().creationsRefused, 0) << "the mode never asks for an entity of a model not in memory";
    // Every model drawn has arrived and stays: nothing is asked for any more, and every spawn is made.
    host.calls.clear();
    run({"frames 50"});
    EXPECT_TRUE(calls(NativeId::REQUEST_MODEL).empty());
    EXPECT_EQ(calls(NativeId::CREATE_PED).size(), 100u);
    EXPECT_EQ(calls(NativeId::CREATE_VEHICLE).size(), 50u);
}

TEST_F(Massacre, SeveralAimersArePushedUnderOneWarning) {
    run({"other-player 3 aim both", "other-player 7 aim free", "other-player 12 aim target"});
    const std::uint32_t tick = switchOn() + 1;
    run({"frames 1"});
    int warnings = 0;
    for (const sim::Subtitle& s : host.world.screen.subtitles)
        if (s.text == "~h~You~s~ are being aimed at. Taking care of it!") {
            ++warnings;
            EXPECT_EQ(s.durationMs, 2000u);
        }
    EXPECT_EQ(warnings, 1);
    for (const char* aimer : {"player3", "player7", "player12"}) {
        const sim::SimEntity& ped = *entities().labelled(aimer);
        ASSERT_EQ(ped.forces.size(), 1u) << aimer;
        EXPECT_EQ(ped.forces[0].force.x, 5.0f);
        EXPECT_EQ(ped.forces[0].offset.y, 5.0f);
        EXPECT_EQ(ped.forces[0].bone, 1);
    }
    // Every index is asked, the player's own too; the free-aim test only after a negative target test.
    const auto targetting = calls(NativeId::IS_PLAYER_TARGETTING_ENTITY, tick);
    ASSERT_EQ(targetting.size(), 30u);
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(targetting[static_cast<std::size_t>(i)]->num(0), i);
        EXPECT_EQ(targetting[static_cast<std::size_t>(i)]->num(1), entities().playerPed);
    }
    EXPECT_EQ(calls(NativeId::IS_PLAYER_FREE_AIMING_AT_ENTITY, tick).size(), 28u);
}

// The first tick finds no vehicle near and has made nothing yet: nothing is
// pushed. A vehicle that stands near in the next tick is pushed.
TEST_F(Massacre, TheClosestVehicleIsPushedOnlyWhenThereIsOne) {
    const std::uint32_t tick = switchOn() + 1;
    run({"frames 1"});
    const auto closest = calls(NativeId::GET_CLOSEST_VEHICLE, tick);
    ASSERT_EQ(closest.size(), 1u);
    EXPECT_EQ(closest[0]->resultInteger, 0) << "nothing near before the first spawn";
    EXPECT_EQ(closest[0]->num(3), 400.0);
    EXPECT_EQ(closest[0]->num(5), 4);
    EXPECT_TRUE(calls(NativeId::APPLY_FORCE_TO_ENTITY, tick).empty());

    run({"spawn vehicle near adder -420 1130 326", "frames 1"});
    ASSERT_TRUE(calls(NativeId::CREATE_VEHICLE).empty()) << "no car of the mode yet";
    const sim::SimEntity& near = *entities().labelled("near");
    EXPECT_EQ(calls(NativeId::GET_CLOSEST_VEHICLE, tick + 1)[0]->resultInteger, near.handle);
    ASSERT_EQ(near.forces.size(), 1u);
    EXPECT_EQ(near.forces[0].offset.y, 13.0f);
}

TEST_F(Massacre, ThePlayersOwnVehicleIsPushedLikeAnyOther) {
    run({"player enter-vehicle kuruma2"});
    const std::uint32_t tick = switchOn() + 1;
    run({"frames 1"});
    const sim::SimEntity& own = *entities().labelled("player-vehicle");
    ASSERT_EQ(own.forces.size(), 1u);
    EXPECT_EQ(own.forces[0].frame, tick);
    EXPECT_EQ(own.forces[0].offset.z, 6.5f);
    EXPECT_EQ(calls(NativeId::APPLY_FORCE_TO_ENTITY, tick).size(), 1u);
}

// Two peds and a car every frame are 6000 peds in 3000 frames against a
// pool of 256: the mode deletes its oldest before passing its bound of 30
// vehicles and 60 peds, and the game never crashes.
TEST_F(Massacre, ALongRunStaysWithinTheBoundAndThePools) {
    const std::uint32_t on = switchOn();
    press("VK_NUMPAD0");
    press("VK_NUMPAD0");
    run({"frames 2"});
    ASSERT_FALSE(hasText("VexlorV1")) << "the menu is closed";

    run({"frames 60"});
    const auto cars = created(sim::EntityKind::Vehicle);
    const auto spawnedCars = calls(NativeId::CREATE_VEHICLE);
    ASSERT_FALSE(spawnedCars.empty());
    const int firstCar = static_cast<int>(spawnedCars.front()->resultInteger);
    EXPECT_EQ(cars.size(), 30u);
    EXPECT_EQ(entities().find(firstCar), nullptr) << "the oldest car went first";
    const auto deleted = calls(NativeId::DELETE_ENTITY);
    ASSERT_FALSE(deleted.empty());
    const auto mission = calls(NativeId::SET_ENTITY_AS_MISSION_ENTITY);
    ASSERT_EQ(mission.size(), deleted.size());
    // The first of the mode's cars to be made a mission entity, and deleted, is its oldest.
    const auto firstCarMission = std::find_if(mission.begin(), mission.end(), [&](const sim::CallRecord* c) {
        return std::any_of(spawnedCars.begin(), spawnedCars.end(),
                           [&](const sim::CallRecord* made) { return c->num(0) == made->resultInteger; });
    });
    ASSERT_NE(firstCarMission, mission.end());
    EXPECT_EQ((*firstCarMission)->num(0), firstCar);
    EXPECT_EQ((*firstCarMission)->num(1), 1);
    EXPECT_EQ((*firstCarMission)->num(2), 1);

    host.keepCalls = false;
    run({"frames 3000"});
    EXPECT_EQ(created(sim::EntityKind::Vehicle).size(), 30u);
    EXPECT_EQ(created(sim::EntityKind::Ped).size(), 60u);
    EXPECT_LE(entities().peak[static_cast<int>(sim::EntityKind::Ped)], 61) << "the player's ped and 60";
    const auto pedsMade = static_cast<int>(host.callCount(NativeId::CREATE_PED));
    EXPECT_GT(pedsMade, 6000);
    EXPECT_GT(pedsMade, entities().capacity[static_cast<int>(sim::EntityKind::Ped)] * 20)
        << "kept, they would have filled the pool many times over";
    EXPECT_EQ(entities().deletesRefused, 0);
    EXPECT_EQ(entities().creationsRefused, 0);
    (void)on;
}

// Online with network control refused, the game keeps every entity the mode
// tries to delete. The mode keeps them in its bound, skips the spawns of a
// kind at the bound and goes on with the rest: thousands of frames end with
// no crash, even with a small ped pool, and no more live spawns than the bound.
TEST_F(Massacre, RefusedDeletesKeepTheSpawnsAtTheBound) {
    run({"set control-enforced on", "set created-controlled off", "set control-after never",
         "set pool-peds 100", "other-player 4 aim both"});
    switchOn();
    press("VK_NUMPAD0");
    press("VK_NUMPAD0");
    host.keepCalls = false;
    run({"frames 3000"});
    ASSERT_FALSE(host.failed()) << host.failure();
    EXPECT_EQ(created(sim::EntityKind::Vehicle).size(), 30u);
    EXPECT_EQ(created(sim::EntityKind::Ped).size(), 60u);
    EXPECT_GT(entities().deletesRefused, 2000) << "the game did refuse the deletes";

    // At the bound, a frame still answers the aimer, pushes and explodes, but spawns nothing.
    host.keepCalls = true;
    run({"frames 1"});
    const std::uint32_t f = host.frame();
    EXPECT_TRUE(calls(NativeId::CREATE_PED, f).empty());
    EXPECT_TRUE(calls(NativeId::CREATE_VEHICLE, f).empty());
    EXPECT_EQ(calls(NativeId::DELETE_ENTITY, f).size(), 2u) << "the oldest car and the oldest ped, once each";
    EXPECT_EQ(calls(NativeId::ADD_EXPLOSION, f).size(), 2u);
    const int aimer = entities().resolve("player4");
    int aimerPushes = 0;
    for (const sim::CallRecord* c : calls(NativeId::APPLY_FORCE_TO_ENTITY, f)) aimerPushes += c->num(0) == aimer;
    EXPECT_EQ(aimerPushes, 1) << "the aimer is pushed";
    EXPECT_EQ(host.world.screen.subtitles.back().text, "~h~You~s~ are being aimed at. Taking care of it!");
    // Nothing acts on the spawns skipped; both explosions go off near the character, not at the map's origin.
    for (const NativeId onEntity : ActOnAnEntity)
        for (const sim::CallRecord* c : calls(onEntity, f)) EXPECT_NE(c->num(0), 0) << c->name();
    const sim::Vec3f me = entities().player().position;
    for (const sim::CallRecord* c : calls(NativeId::ADD_EXPLOSION, f)) {
        EXPECT_LT(std::fabs(c->num(0) - me.x), 40.0);
        EXPECT_LT(std::fabs(c->num(1) - me.y), 40.0);
    }

    // Once control is granted again the deletes go through and the mode spawns anew.
    run({"set control-after 0", "frames 5"});
    EXPECT_FALSE(calls(NativeId::CREATE_PED, host.frame()).empty());
    EXPECT_EQ(created(sim::EntityKind::Ped).size(), 60u);
    EXPECT_EQ(created(sim::EntityKind::Vehicle).size(), 30u);
}

// The bound never deletes the vehicle the player sits in: the mode only forgets it.
TEST_F(Massacre, TheOldestCarIsKeptWhenThePlayerSitsInIt) {
    switchOn();
    for (int n = 0; n < 30 && created(sim::EntityKind::Vehicle).empty(); ++n) run({"frames 1"});
    ASSERT_FALSE(created(sim::EntityKind::Vehicle).empty());
    const int firstCar = created(sim::EntityKind::Vehicle).front()->handle;
    run({"seat player " + std::to_string(firstCar) + " -1", "frames 60"});
    EXPECT_NE(entities().find(firstCar), nullptr);
    EXPECT_EQ(entities().player().vehicle, firstCar);
    EXPECT_EQ(created(sim::EntityKind::Vehicle).size(), 31u) << "thirty remembered and the player's";
}

TEST_F(Massacre, SwitchingOffStopsTheSpawnsAndLeavesTheEntities) {
    switchOn();
    run({"frames 10"});
    press("VK_NUMPAD5");
    const std::size_t peds = created(sim::EntityKind::Ped).size();
    run({"frames 5"});
    EXPECT_EQ(created(sim::EntityKind::Ped).size(), peds);
    EXPECT_GT(peds, 0u);
}

TEST(MassacreModel, DrawsOutsideOneToTenTakeTheNearerEnd) {
    const struct {
        int drawn;
        Hash vehicle, ped;
    } cases[] = {
        {1, 0xEB298297, 0x644AC75E}, {5, 0x185484E1, 0x3BD99114}, {9, 0x3822BDFE, 0x573201B8},
        {10, 0x39D6E83F, 0x2E140314}, {0, 0xEB298297, 0x644AC75E}, {-7, 0xEB298297, 0x644AC75E},
        {11, 0x39D6E83F, 0x2E140314}, {1000000, 0x39D6E83F, 0x2E140314},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(massacreModel(MassacreVehicleModels, c.drawn), c.vehicle) << c.drawn;
        EXPECT_EQ(massacreModel(MassacrePedModels, c.drawn), c.ped) << c.drawn;
    }
}

}  // namespace
