// Massacre mode over whole frames: the seventeen draws of a frame and what
// each one places, the answer to players aiming at the character, the
// closest vehicle, and a long run that stays within the game's pools.
#include <array>

#include "feature_menu.h"
#include "features/massacre.h"

namespace {

constexpr std::array<Hash, 10> VehicleModels{0xEB298297, 0x05852838, 0x58B3979C, 0x06FF6914, 0x185484E1,
                                             0xE644E480, 0x09D80F93, 0x3C4E2113, 0x3822BDFE, 0x39D6E83F};
constexpr std::array<Hash, 10> PedModels{0x644AC75E, 0x06C3F072, 0xFCFA9E1E, 0x303638A7, 0x3BD99114,
                                         0xDC59940D, 0x36E70600, 0x348065F5, 0x573201B8, 0x2E140314};
constexpr Hash FighterModel = 0xAC4B4506;

class Massacre : public FeatureMenuTest {
protected:
    // The mode does not ask for its models: every model is in memory here, as in a kinder game.
    void SetUp() override {
        FeatureMenuTest::SetUp();
        run({"set models-in-memory on"});
    }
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
    const std::uint32_t tick = switchOn() + 1;
    run({"frames 1"});
    const std::vector<Draw> draws = drawsIn(tick);
    const Draw expected[] = {
        {false, 0.4, 20}, {false, 5, 25}, {false, 5, 25}, {true, 1, 10},  {false, 0, 360}, {true, 1, 10},
        {false, 0.4, 20}, {false, 5, 25}, {false, 5, 25}, {false, 0, 360}, {false, 0.4, 20}, {false, 5, 25},
        {false, 5, 25},   {false, 0.4, 20}, {false, 5, 25}, {false, 5, 25}, {false, 0, 360},
    };
    ASSERT_EQ(draws.size(), 17u);
    for (std::size_t n = 0; n < 17; ++n) {
        EXPECT_EQ(draws[n].isInt, expected[n].isInt) << "draw " << n + 1;
        EXPECT_NEAR(draws[n].min, expected[n].min, 1e-6) << "draw " << n + 1;
        EXPECT_NEAR(draws[n].max, expected[n].max, 1e-6) << "draw " << n + 1;
    }
    auto d = [&](int n) { return static_cast<float>(draws[static_cast<std::size_t>(n - 1)].value); };

    const sim::SimEntity& player = entities().player();
    const auto cars = created(sim::EntityKind::Vehicle);
    const auto peds = created(sim::EntityKind::Ped);
    ASSERT_EQ(cars.size(), 1u);
    ASSERT_EQ(peds.size(), 2u);
    const sim::SimEntity& car = *cars[0];
    const sim::SimEntity& first = *peds[0];
    const sim::SimEntity& fighter = *peds[1];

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

    const auto& blasts = host.world.effects.explosions;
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
// slot) taken as one: the first ped is pushed and killed before the
// explosion at its spawn point, and the points of the second explosion and
// the fighter are asked of the first ped after that.
TEST_F(Massacre, OneFrameCallsInTheOrderOfTheTick) {
    const std::uint32_t tick = switchOn() + 1;
    run({"frames 1"});
    std::vector<const sim::CallRecord*> made;
    std::vector<std::string> names;
    bool begun = false;
    for (const sim::CallRecord* c : host.callsInFrame(tick)) {
        if (!begun) {
            begun = c->id == NativeId::GET_VEHICLE_PED_IS_IN;
            continue;
        }
        if (c->id == NativeId::GET_CLOCK_HOURS) break;  // the page's first call
        const bool aim = c->id == NativeId::IS_PLAYER_TARGETTING_ENTITY || c->id == NativeId::IS_PLAYER_FREE_AIMING_AT_ENTITY;
        if (aim && !names.empty() && names.back() == "(aim tests)") continue;
        names.push_back(aim ? "(aim tests)" : std::string(c->name()));
        made.push_back(c);
    }
    const std::string F = "GET_RANDOM_FLOAT_IN_RANGE", I = "GET_RANDOM_INT_IN_RANGE",
                      Offset = "GET_OFFSET_FROM_ENTITY_IN_WORLD_COORDS";
    const std::vector<std::string> expected{
        "PLAYER_PED_ID", F, F, F, Offset, "(aim tests)", "GET_CLOSEST_VEHICLE", "DOES_ENTITY_EXIST",
        I, F, "CREATE_VEHICLE", "APPLY_FORCE_TO_ENTITY", "NETWORK_EXPLODE_VEHICLE",
        I, F, F, F, Offset, F, "CREATE_PED", "APPLY_FORCE_TO_ENTITY", "EXPLODE_PED_HEAD", "ADD_EXPLOSION",
        F, F, F, Offset, "ADD_EXPLOSION",
        F, F, F, Offset, F, "CREATE_PED", "PED_TO_NET", "SET_PED_COMBAT_ABILITY",
        "TASK_COMBAT_HATED_TARGETS_AROUND_PED"};
    ASSERT_EQ(names, expected);

    const int ped = entities().playerPed;
    const int car = static_cast<int>(made[10]->resultInteger);
    const int first = static_cast<int>(made[19]->resultInteger);
    const int fighter = static_cast<int>(made[33]->resultInteger);
    EXPECT_EQ(made[4]->num(0), ped);
    EXPECT_EQ(made[17]->num(0), ped);
    EXPECT_EQ(made[26]->num(0), first);
    EXPECT_EQ(made[31]->num(0), first);
    // The closest vehicle is looked for around P1, of any model.
    const sim::CallRecord& p1 = *made[4];
    for (std::size_t n = 0; n < 3; ++n) EXPECT_EQ(made[6]->num(n), p1.resultVector[n]) << "coordinate " << n;
    EXPECT_EQ(made[6]->num(4), 0);
    EXPECT_EQ(made[7]->num(0), made[6]->resultInteger);
    EXPECT_EQ(made[11]->num(0), car);
    EXPECT_EQ(made[12]->num(0), car);
    for (std::size_t n = 1; n < 4; ++n) EXPECT_EQ(made[12]->num(n), 1) << "NETWORK_EXPLODE_VEHICLE argument " << n;
    EXPECT_EQ(made[20]->num(0), first);
    EXPECT_EQ(made[21]->num(0), first);
    EXPECT_EQ(made[34]->num(0), fighter);
    EXPECT_EQ(made[36]->num(0), fighter);
    EXPECT_EQ(made[36]->num(2), 0);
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

TEST_F(Massacre, TheClosestVehicleIsPushedOnlyWhenThereIsOne) {
    const std::uint32_t tick = switchOn() + 1;
    run({"frames 1"});
    const auto closest = calls(NativeId::GET_CLOSEST_VEHICLE, tick);
    ASSERT_EQ(closest.size(), 1u);
    EXPECT_EQ(closest[0]->resultInteger, 0) << "nothing near before the first spawn";
    EXPECT_EQ(closest[0]->num(3), 400.0);
    EXPECT_EQ(closest[0]->num(5), 4);
    EXPECT_EQ(calls(NativeId::APPLY_FORCE_TO_ENTITY, tick).size(), 2u) << "the new car and the first ped only";
}

TEST_F(Massacre, ThePlayersOwnVehicleIsPushedLikeAnyOther) {
    run({"player enter-vehicle kuruma2"});
    const std::uint32_t tick = switchOn() + 1;
    run({"frames 1"});
    const sim::SimEntity& own = *entities().labelled("player-vehicle");
    ASSERT_EQ(own.forces.size(), 1u);
    EXPECT_EQ(own.forces[0].frame, tick);
    EXPECT_EQ(own.forces[0].offset.z, 6.5f);
    EXPECT_EQ(calls(NativeId::APPLY_FORCE_TO_ENTITY, tick).size(), 3u);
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

    run({"frames 31"});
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
    EXPECT_EQ(mission[0]->num(0), firstCar);
    EXPECT_EQ(mission[0]->num(1), 1);
    EXPECT_EQ(mission[0]->num(2), 1);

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

    // Once control is granted again the deletes go through and the mode spawns anew.
    run({"set control-after 0", "frames 5"});
    EXPECT_FALSE(calls(NativeId::CREATE_PED, host.frame()).empty());
    EXPECT_EQ(created(sim::EntityKind::Ped).size(), 60u);
    EXPECT_EQ(created(sim::EntityKind::Vehicle).size(), 30u);
}

// The bound never deletes the vehicle the player sits in: the mode only forgets it.
TEST_F(Massacre, TheOldestCarIsKeptWhenThePlayerSitsInIt) {
    switchOn();
    run({"frames 1"});
    const int firstCar = created(sim::EntityKind::Vehicle).front()->handle;
    run({"seat player " + std::to_string(firstCar) + " -1", "frames 40"});
    EXPECT_NE(entities().find(firstCar), nullptr);
    EXPECT_EQ(entities().player().vehicle, firstCar);
    EXPECT_EQ(created(sim::EntityKind::Vehicle).size(), 31u) << "thirty remembered and the player's";
}

TEST_F(Massacre, SwitchingOffStopsTheSpawnsAndLeavesTheEntities) {
    switchOn();
    run({"frames 5"});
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
