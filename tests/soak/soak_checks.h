// What the soak checks after every event of a scenario (soak.cpp), kept
// apart so that a test can hold the checks to what they must find
// (soak_checks_test.cpp).
#pragma once

#include <cstddef>
#include <cstring>
#include <set>
#include <string>

#include "core/host.h"
#include "world/summary.h"

namespace soak {

inline constexpr std::size_t MaxTextLength = 49;
inline constexpr int KeptVehicles = 30, KeptPeds = 60;

// What one scenario found; empty when nothing.
class Checks {
public:
    std::string found;
    int escorts = 0;
    // Cars the plug-in made that the player sat in at the end of a frame.
    // Massacre mode hands its oldest car over to a player sitting in it when
    // it makes room (it forgets the car instead of deleting it), and it reads
    // where the player sits at the start of a frame: so every car it hands
    // over is one of these, seen at the end of the frame before, even when
    // the player got in and out again within one event (an F typed into an
    // entry, say). Such a car no longer counts against the mode's bound.
    std::set<int> takenByPlayer;

    void onCall(const sim::Call& c) {
        if (c.id == NativeId::SET_VEHICLE_NUMBER_PLATE_TEXT) ++escorts;  // once per escort made
        for (int n = 0; n < c.info.paramCount && found.empty(); ++n) {
            if (c.info.params[static_cast<std::size_t>(n)] != ArgKind::Text) continue;
            const std::size_t length = std::strlen(c.s(n));
            if (length > MaxTextLength)
                found = std::string(c.info.name) + " was given a text of " + std::to_string(length) + " characters";
        }
    }

    void afterFrame(const sim::Host& host) {
        const sim::Entities& es = host.world.entities;
        const sim::SimEntity* me = es.find(es.playerPed);
        const sim::SimEntity* car = me != nullptr ? es.find(me->vehicle) : nullptr;
        if (car != nullptr && car->createdByScript) takenByPlayer.insert(car->handle);
    }

    void afterEvent(const sim::Host& host) {
        if (!found.empty()) return;
        if (host.failed()) {
            found = host.failure();
            return;
        }
        const sim::Entities& es = host.world.entities;
        int taken = 0;
        for (const int handle : takenByPlayer) taken += es.find(handle) != nullptr ? 1 : 0;
        const sim::WorldSummary s = sim::summarize(host.world);
        if (s.callsOnDeletedHandles > 0) {
            const sim::StaleHandleCall& first = host.world.handleUse.first.front();
            found = std::string(nativeInfo(first.id).name) + " named handle " + std::to_string(first.handle) +
                    ", which the plug-in had deleted (frame " + std::to_string(first.frame) + ")";
        } else if (s.script(sim::EntityKind::Vehicle) > KeptVehicles + escorts + taken ||
                   s.script(sim::EntityKind::Ped) > KeptPeds + escorts) {
            found = "live entities past the bound: " + describeWorld(s);
        } else if (s.cameras > 1 || s.loopedEffects > 1) {
            found = "more than one camera or looped effect: " + describeWorld(s);
        }
    }
};

}  // namespace soak
