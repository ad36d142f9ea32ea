// The soak's bound on the plug-in's live entities: a car handed over to the
// player does not count against massacre mode's bound, even when the
// player was in it only within one event; anything past the bound that was
// not handed over is found.
#include <gtest/gtest.h>

#include <string>

#include "soak_checks.h"

namespace {

// Cars as the plug-in makes them (created by the script, mission entities); the last one's handle.
int scriptCars(sim::Host& host, int count) {
    int last = 0;
    for (int n = 0; n < count; ++n) {
        sim::SimEntity& car = host.world.entities.create(sim::EntityKind::Vehicle, sim::gameHash("adder"), {}, 0);
        car.createdByScript = car.missionEntity = true;
        last = car.handle;
    }
    return last;
}

TEST(SoakBound, ACarHandedOverWithinOneEventIsNotAnExcess) {
    sim::Host host;
    soak::Checks checks;
    // The mode forgot its oldest car while the player sat in it, and made another.
    const int handedOver = scriptCars(host, soak::KeptVehicles + 1);
    sim::Entities& es = host.world.entities;
    ASSERT_TRUE(es.seat(es.playerPed, handedOver, -1));
    checks.afterFrame(host);
    es.leaveVehicle(es.playerPed);  // out again before the event ends
    checks.afterFrame(host);
    checks.afterEvent(host);
    EXPECT_EQ(checks.found, "");
}

TEST(SoakBound, ARealExcessIsFound) {
    const struct {
        const char* what;
        int cars;
        bool sat;  // the player sat in the last of them
    } cases[] = {
        {"one car past the bound, none handed over", soak::KeptVehicles + 1, false},
        {"two past the bound, one handed over", soak::KeptVehicles + 2, true},
    };
    for (const auto& c : cases) {
        sim::Host host;
        soak::Checks checks;
        const int last = scriptCars(host, c.cars);
        sim::Entities& es = host.world.entities;
        if (c.sat) {
            ASSERT_TRUE(es.seat(es.playerPed, last, -1));
            checks.afterFrame(host);
        }
        checks.afterEvent(host);
        EXPECT_EQ(checks.found.rfind("live entities past the bound: ", 0), 0u) << c.what << ": " << checks.found;
    }
}

}  // namespace
