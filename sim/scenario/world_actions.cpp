// The world actions the preview's F-keys and the page's buttons make, built
// of the scenario's world events (so a replay makes them again the same
// way), and the lines of world state both show.
#include "scenario/world_actions.h"

#include <cmath>
#include <cstdio>

#include "core/host.h"
#include "scenario/scenario.h"
#include "world/game_keys.h"
#include "world/summary.h"

namespace sim {

namespace {

// A ped for F4 to aim at when the world has nothing else to aim at.
constexpr const char* AimPedModel = "a_m_y_skater_01";
// The car F3 puts the character into.
constexpr const char* VehicleModel = "adder";
constexpr const char* PistolName = "weapon_pistol";
constexpr const char* UnarmedName = "weapon_unarmed";

float distance(const Vec3f& a, const Vec3f& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// "ped 0x10a", or its label when an event named it.
std::string entityName(const World& w, int handle) {
    // The first label that belongs to the handle wins. "player" is skipped, so an entity with no
    // other label falls through to its kind and handle.
    for (const auto& [label, labelled] : w.entities.labels)
        if (labelled == handle && label != "player") return label;
    const SimEntity* e = w.entities.find(handle);
    char text[48];
    // A handle whose entity no longer exists still gets a text, for example "gone 0x10a" for
    // handle 266.
    std::snprintf(text, sizeof text, "%s 0x%x", e != nullptr ? entityKindName(e->kind) : "gone", handle);
    return text;
}

// "308 m away": the waypoint's distance from the character, as the
// waypoint's note and the line of world state both say it.
std::string waypointAway(const World& w) {
    const SimEntity* player = w.entities.find(w.entities.playerPed);
    char text[48];
    // Without a character the distance is given as 0. The function does not look at
    // `waypoint.active`, so callers use it only for a waypoint that is set.
    std::snprintf(text, sizeof text, "%.0f m away",
                  static_cast<double>(player != nullptr ? distance(w.waypoint.position, player->position) : 0.0f));
    return text;
}

// The entity the character aims at: its lock-on target, else what it
// free-aims at; 0 for none.
int aimedAt(const World& w) {
    const int index = w.entities.playerIndex;
    // The range is checked before the index becomes a size_t, because a negative one would turn
    // into a huge subscript.
    if (index < 0 || index >= MaxPlayers) return 0;
    const PlayerSlot* slot = &w.players.slots[static_cast<std::size_t>(index)];
    // A lock-on target that has left the world is passed over in favour of the free aim. The
    // free-aim handle is not looked up here; shotOutcome does that when it judges the shot.
    if (slot->target != 0 && w.entities.find(slot->target) != nullptr) return slot->target;
    return slot->freeAiming ? slot->freeAimAt : 0;
}

}  // namespace

std::string shotOutcome(const Host& host, const LastShot& shot) {
    if (!shot.fired) return {};
    const World& w = host.world;
    // `shot.frame` is the last frame run before the shot. With 120 there and ShotFrames at 1, the
    // answer stays "firing" at frame 120 and is settled from frame 121 on.
    if (host.frame() < shot.frame + ShotFrames) return "firing";
    if (shot.aimedAt == 0) return "nothing held (aiming at nothing)";
    const SimEntity* target = w.entities.find(shot.aimedAt);
    if (target == nullptr) return "nothing held (what it aimed at is gone)";
    // Just the forces inside the shot's own window count: after a shot noted at frame 120, that is
    // frame 121. A push from frame 120 or earlier, such as one that merely carried the target, is
    // no throw.
    for (const AppliedForce& f : target->forces)
        if (f.frame > shot.frame && f.frame <= shot.frame + ShotFrames) return "threw " + entityName(w, shot.aimedAt);
    return "nothing held, " + entityName(w, shot.aimedAt) + " not thrown";
}

std::string runWorldAction(Host& h, WorldAction action, LastShot& shot) {
    World& w = h.world;
    // Looked up once, before any event runs. The cases below read through this pointer first and
    // run their event afterwards, because the events change the entities it points into.
    const SimEntity* player = w.entities.find(w.entities.playerPed);
    // Runs one scenario line. An empty error means success and gives `done`; otherwise the note is
    // the line itself followed by its error, so the reader sees which event failed.
    const auto run = [&](const std::string& line, const std::string& done) {
        const std::string error = runScenarioLine(h, line);
        return error.empty() ? done : line + ": " + error;
    };
    // Coordinates for a scenario line, offset from the character in x and y at its own height. A
    // character at 10, 20, 30 and the offset 3, 4 give "13.0 24.0 30.0"; without a character the
    // offset counts from the origin.
    const auto near = [&](float dx, float dy) {
        char text[96];
        const Vec3f p = player != nullptr ? player->position : Vec3f{};
        std::snprintf(text, sizeof text, "%.1f %.1f %.1f", static_cast<double>(p.x + dx),
                      static_cast<double>(p.y + dy), static_cast<double>(p.z));
        return std::string(text);
    };
    switch (action) {
        case WorldAction::Waypoint:
            if (w.waypoint.active) return run("waypoint off", "waypoint cleared");
            if (std::string error = runScenarioLine(h, "waypoint " + near(250.0f, 180.0f)); !error.empty())
                return "waypoint: " + error;
            // The distance is read after the event, since it needs the waypoint just placed. The
            // offsets 250 and 180 give the square root of 94900, so the note says "308 m away".
            return "waypoint set " + waypointAway(w);
        case WorldAction::Vehicle:
            if (player != nullptr && player->vehicle != 0)
                return run("player leave-vehicle", "the character is on foot");
            return run(std::string("player enter-vehicle ") + VehicleModel, "the character sits in a car");
        case WorldAction::Aim: {
            const PlayerSlot* slot = w.players.slot(w.entities.playerIndex);
            // A lock-on counts here even if its entity is gone, unlike in aimedAt, so the action
            // also ends an aim at something that no longer exists.
            if (slot != nullptr && (slot->freeAiming || slot->target != 0))
                return run("player aim off", "the character stops aiming");
            if (player == nullptr) return "there is no character to aim";
            // Anything the gravity gun could lift: a ped, a vehicle or an object, not the character or its car.
            const SimEntity* nearest = nullptr;
            for (EntityKind kind : {EntityKind::Ped, EntityKind::Vehicle, EntityKind::Object})
                for (const SimEntity* e : w.entities.ofKind(kind)) {
                    if (e->handle == w.entities.playerPed || e->handle == player->vehicle) continue;
                    // The strict comparison keeps the first of two equally distant entities, so a
                    // ped is preferred to a vehicle and a vehicle to an object.
                    if (nearest == nullptr || distance(e->position, player->position) <
                                                  distance(nearest->position, player->position))
                        nearest = e;
                }
            // The offset 3, 4 puts the new ped 5 m away, as the note says. The aim event names it
            // by the label the spawn gave it, so it is run only after the spawn succeeded.
            if (nearest == nullptr) {
                const std::string error =
                    runScenarioLine(h, std::string("spawn ped preview-ped ") + AimPedModel + " " + near(3.0f, 4.0f));
                if (!error.empty()) return "spawn: " + error;
                return run("player aim preview-ped", "aiming at a new ped 5 m away");
            }
            char done[96];
            std::snprintf(done, sizeof done, "aiming at the nearest %s, %.0f m away", entityKindName(nearest->kind),
                          static_cast<double>(distance(nearest->position, player->position)));
            // The handle is used because the entity may have no label. The note was written before
            // this event runs, so it describes the distance at the moment of choosing.
            return run("player aim " + std::to_string(nearest->handle), done);
        }
        case WorldAction::PauseMenu:
            // Both arguments are worked out before the event runs, so they see the old state: an
            // open menu gives the line ending in "off" and the note "pause menu closed".
            return run(std::string("set pause-menu ") + (w.input.pauseMenuActive ? "off" : "on"),
                       w.input.pauseMenuActive ? "pause menu closed" : "pause menu open");
        case WorldAction::Pistol:
            // Weapons are compared by hash. Any weapon other than the pistol, not just empty
            // hands, leads to the pistol being drawn.
            if (player != nullptr && player->weapon == gameHash(PistolName))
                return run(std::string("player weapon ") + UnarmedName, "the character puts the pistol away");
            return run(std::string("player weapon ") + PistolName, "the pistol in the character's hand");
        case WorldAction::Fire: {
            const std::string note = run("player shoot " + std::to_string(ShotFrames), "fired");
            // The shot is noted only if the event was accepted, so a failed one leaves the
            // previous shot's result standing. The aim is recorded now because the frame of the
            // shot may already change it.
            if (note == "fired") shot = {true, static_cast<std::uint32_t>(h.frame()), aimedAt(w)};
            return note;
        }
        case WorldAction::Switch:
            return run("player switch keep", "a character switch: the old character stands by as previous-player");
    }
    // Every action returns inside the switch; this serves a value outside the enumeration.
    return {};
}

std::string worldStateLines(const Host& host, std::uint64_t nativesLastFrame, const LastShot& lastShot) {
    const World& w = host.world;
    const WorldSummary s = summarize(w);
    const SimEntity* player = w.entities.find(w.entities.playerPed);
    const int index = w.entities.playerIndex;
    const PlayerSlot* slot =
        index >= 0 && index < MaxPlayers ? &w.players.slots[static_cast<std::size_t>(index)] : nullptr;

    std::string character = "gone";
    if (player != nullptr) {
        character = player->visible ? "visible" : "invisible";
        character += player->vehicle != 0 ? ", in a vehicle" : ", on foot";
        character += ", " + weaponName(player->weapon);
    }
    std::string aiming = "not aiming";
    // Follows the same precedence as aimedAt, but keeps apart two cases for which that returns 0:
    // free-aiming at nothing and not aiming.
    if (slot != nullptr && slot->target != 0 && w.entities.find(slot->target) != nullptr)
        aiming = "aiming at " + entityName(w, slot->target);
    else if (slot != nullptr && slot->freeAiming)
        aiming = slot->freeAimAt != 0 ? "aiming at " + entityName(w, slot->freeAimAt) : "aiming at nothing";
    if (player != nullptr && player->shootingFrames > 0) aiming += ", firing";

    // Explosions of about the last second (at 60 frames a second).
    int explosions = 0;
    // Counts back from the newest and stops at the first one too old, which relies on the list
    // being in frame order. At frame 100 an explosion of frame 41 counts and one of frame 40 ends
    // the loop. Adding 60 on the left avoids a subtraction that would pass below zero early in a
    // run.
    for (std::size_t n = w.effects.explosions.size(); n > 0 && w.effects.explosions[n - 1].frame + 60 > host.frame(); --n)
        ++explosions;
    const std::string waypoint = w.waypoint.active ? waypointAway(w) : "none";
    const std::string shot = shotOutcome(host, lastShot);
    const std::string shotPart = shot.empty() ? "" : " | last shot: " + shot;

    // The time scale the game runs at, and what was sent when that was more (the game runs at most at 1).
    char scale[48];
    if (w.clock.timeScale == w.clock.runningTimeScale())
        std::snprintf(scale, sizeof scale, "x%.2f", static_cast<double>(w.clock.timeScale));
    else
        std::snprintf(scale, sizeof scale, "x%.2f (x%.2f sent)", static_cast<double>(w.clock.runningTimeScale()),
                      static_cast<double>(w.clock.timeScale));
    // snprintf cuts each line to its buffer, so a very long label shortens the text instead of
    // running past the end.
    char first[500], second[500];
    std::snprintf(first, sizeof first,
                  "%02d:%02d:%02d %s | character %s | %s%s | peds %d vehicles %d objects %d | "
                  "effects %d looped, %d explosions in the last second",
                  w.clock.hours, w.clock.minutes, w.clock.seconds, scale,
                  character.c_str(), aiming.c_str(), shotPart.c_str(), w.entities.live(EntityKind::Ped),
                  w.entities.live(EntityKind::Vehicle), w.entities.live(EntityKind::Object),
                  s.loopedEffects, explosions);
    // What the game itself did with the keys it reads (the plug-in disables some while the menu is open).
    std::string keys = w.keys.last.empty() ? "none acted on by the game" : "the game: " + w.keys.last;
    // Added whether or not the game acted on a key, so the line can read "none acted on by the
    // game, 2 kept from it by the plug-in".
    if (w.keys.keysDisabled > 0) keys += ", " + std::to_string(w.keys.keysDisabled) + " kept from it by the plug-in";
    std::snprintf(second, sizeof second, "keys: %s | waypoint %s | camera %s | pause menu %s | natives last frame %llu",
                  keys.c_str(), waypoint.c_str(),
                  s.renderingScriptCams ? (s.activeCameras > 0 ? "scripted" : "scripted (none active)") : "gameplay",
                  w.input.pauseMenuActive ? "open" : "closed", static_cast<unsigned long long>(nativesLastFrame));
    return std::string(first) + "~n~" + second;
}

}  // namespace sim
