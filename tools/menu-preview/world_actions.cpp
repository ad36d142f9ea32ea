// The F-keys' world actions, made of the scenario's world events (so a
// replay makes them again the same way), and the lines of world state the
// overlay shows.
#include <cmath>
#include <cstdio>

#include "preview.h"
#include "scenario/scenario.h"
#include "world/game_keys.h"
#include "world/summary.h"

namespace preview {

namespace {

// A ped for F4 to aim at when the world has nothing else to aim at.
constexpr const char* AimPedModel = "a_m_y_skater_01";
// The car F3 puts the character into.
constexpr const char* VehicleModel = "adder";
constexpr const char* PistolName = "weapon_pistol";
constexpr const char* UnarmedName = "weapon_unarmed";

float distance(const sim::Vec3f& a, const sim::Vec3f& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// F7's shot lasts this many frames: the character shoots in the frame after it.
constexpr int ShotFrames = 1;

// "ped 0x10a", or its label when an event named it.
std::string entityName(const sim::World& w, int handle) {
    for (const auto& [label, labelled] : w.entities.labels)
        if (labelled == handle && label != "player") return label;
    const sim::SimEntity* e = w.entities.find(handle);
    char text[48];
    std::snprintf(text, sizeof text, "%s 0x%x", e != nullptr ? sim::entityKindName(e->kind) : "gone", handle);
    return text;
}

// "308 m away": the waypoint's distance from the character, as F2's note
// and the line of world state both say it.
std::string waypointAway(const sim::World& w) {
    const sim::SimEntity* player = w.entities.find(w.entities.playerPed);
    char text[48];
    std::snprintf(text, sizeof text, "%.0f m away",
                  static_cast<double>(player != nullptr ? distance(w.waypoint.position, player->position) : 0.0f));
    return text;
}

// The entity the character aims at: its lock-on target, else what it
// free-aims at; 0 for none.
int aimedAt(const sim::World& w) {
    const int index = w.entities.playerIndex;
    if (index < 0 || index >= sim::MaxPlayers) return 0;
    const sim::PlayerSlot* slot = &w.players.slots[static_cast<std::size_t>(index)];
    if (slot->target != 0 && w.entities.find(slot->target) != nullptr) return slot->target;
    return slot->freeAiming ? slot->freeAimAt : 0;
}

}  // namespace

// What F7's last shot did, once the frame the character shot in has run:
// the entity aimed at when it was fired was thrown if the script pushed it
// in that frame (the gravity gun throws what it holds that way); otherwise
// nothing was held. Empty before the first shot.
std::string Preview::shotOutcome() const {
    if (!shot_.fired) return {};
    const sim::World& w = host_->world;
    if (host_->frame() < shot_.frame + ShotFrames) return "firing";
    if (shot_.aimedAt == 0) return "nothing held (aiming at nothing)";
    const sim::SimEntity* target = w.entities.find(shot_.aimedAt);
    if (target == nullptr) return "nothing held (what it aimed at is gone)";
    for (const sim::AppliedForce& f : target->forces)
        if (f.frame > shot_.frame && f.frame <= shot_.frame + ShotFrames) return "threw " + entityName(w, shot_.aimedAt);
    return "nothing held, " + entityName(w, shot_.aimedAt) + " not thrown";
}

// F7's note names what the shot did as soon as its frame has run.
void Preview::settleShot() {
    if (!shot_.unsaid || host_->frame() < shot_.frame + ShotFrames) return;
    shot_.unsaid = false;
    note("fired: " + shotOutcome());
}

void Preview::worldAction(PreviewAction action) {
    sim::Host& h = *host_;
    sim::World& w = h.world;
    const sim::SimEntity* player = w.entities.find(w.entities.playerPed);
    const auto run = [&](const std::string& line, const std::string& done) {
        const std::string error = sim::runScenarioLine(h, line);
        note(error.empty() ? done : line + ": " + error);
        return error.empty();
    };
    const auto near = [&](float dx, float dy) {
        char text[96];
        const sim::Vec3f p = player != nullptr ? player->position : sim::Vec3f{};
        std::snprintf(text, sizeof text, "%.1f %.1f %.1f", static_cast<double>(p.x + dx),
                      static_cast<double>(p.y + dy), static_cast<double>(p.z));
        return std::string(text);
    };
    switch (action) {
        case PreviewAction::Waypoint:
            if (w.waypoint.active)
                run("waypoint off", "waypoint cleared");
            else if (run("waypoint " + near(250.0f, 180.0f), "waypoint set"))
                note("waypoint set " + waypointAway(w));
            break;
        case PreviewAction::Vehicle:
            if (player != nullptr && player->vehicle != 0)
                run("player leave-vehicle", "the character is on foot");
            else
                run(std::string("player enter-vehicle ") + VehicleModel, "the character sits in a car");
            break;
        case PreviewAction::Aim: {
            const sim::PlayerSlot* slot = w.players.slot(w.entities.playerIndex);
            if (slot != nullptr && (slot->freeAiming || slot->target != 0)) {
                run("player aim off", "the character stops aiming");
                break;
            }
            if (player == nullptr) {
                note("there is no character to aim");
                break;
            }
            // Anything the gravity gun could lift: a ped, a vehicle or an object, not the character or its car.
            const sim::SimEntity* nearest = nullptr;
            for (sim::EntityKind kind : {sim::EntityKind::Ped, sim::EntityKind::Vehicle, sim::EntityKind::Object})
                for (const sim::SimEntity* e : w.entities.ofKind(kind)) {
                    if (e->handle == w.entities.playerPed || e->handle == player->vehicle) continue;
                    if (nearest == nullptr || distance(e->position, player->position) <
                                                  distance(nearest->position, player->position))
                        nearest = e;
                }
            if (nearest == nullptr) {
                const std::string error =
                    sim::runScenarioLine(h, std::string("spawn ped preview-ped ") + AimPedModel + " " + near(3.0f, 4.0f));
                if (!error.empty()) {
                    note("spawn: " + error);
                    break;
                }
                run("player aim preview-ped", "aiming at a new ped 5 m away");
            } else {
                char done[96];
                std::snprintf(done, sizeof done, "aiming at the nearest %s, %.0f m away",
                              sim::entityKindName(nearest->kind),
                              static_cast<double>(distance(nearest->position, player->position)));
                run("player aim " + std::to_string(nearest->handle), done);
            }
            break;
        }
        case PreviewAction::PauseMenu:
            run(std::string("set pause-menu ") + (w.input.pauseMenuActive ? "off" : "on"),
                w.input.pauseMenuActive ? "pause menu closed" : "pause menu open");
            break;
        case PreviewAction::Pistol:
            if (player != nullptr && player->weapon == sim::gameHash(PistolName))
                run(std::string("player weapon ") + UnarmedName, "the character puts the pistol away");
            else
                run(std::string("player weapon ") + PistolName, "the pistol in the character's hand");
            break;
        case PreviewAction::Fire:
            if (run("player shoot " + std::to_string(ShotFrames), "fired")) shot_ = {true, h.frame(), aimedAt(w), !replaying_};
            break;
        case PreviewAction::Switch:
            run("player switch keep", "a character switch: the old character stands by as previous-player");
            break;
        case PreviewAction::Legend:
        case PreviewAction::FreshGame: break;  // the preview's own, not the world's
    }
}

std::string Preview::worldLine() const {
    const sim::World& w = host_->world;
    const sim::WorldSummary s = sim::summarize(w);
    const sim::SimEntity* player = w.entities.find(w.entities.playerPed);
    const int index = w.entities.playerIndex;
    const sim::PlayerSlot* slot =
        index >= 0 && index < sim::MaxPlayers ? &w.players.slots[static_cast<std::size_t>(index)] : nullptr;

    std::string character = "gone";
    if (player != nullptr) {
        character = player->visible ? "visible" : "invisible";
        character += player->vehicle != 0 ? ", in a vehicle" : ", on foot";
        character += ", " + sim::weaponName(player->weapon);
    }
    std::string aiming = "not aiming";
    if (slot != nullptr && slot->target != 0 && w.entities.find(slot->target) != nullptr)
        aiming = "aiming at " + entityName(w, slot->target);
    else if (slot != nullptr && slot->freeAiming)
        aiming = slot->freeAimAt != 0 ? "aiming at " + entityName(w, slot->freeAimAt) : "aiming at nothing";
    if (player != nullptr && player->shootingFrames > 0) aiming += ", firing";

    // Explosions of about the last second (at 60 frames a second).
    int explosions = 0;
    for (std::size_t n = w.effects.explosions.size(); n > 0 && w.effects.explosions[n - 1].frame + 60 > host_->frame(); --n)
        ++explosions;
    const std::string waypoint = w.waypoint.active ? waypointAway(w) : "none";
    const std::string shot = shotOutcome();
    const std::string lastShot = shot.empty() ? "" : " | last shot: " + shot;

    // The time scale the game runs at, and what was sent when that was more (the game runs at most at 1).
    char scale[48];
    if (w.clock.timeScale == w.clock.runningTimeScale())
        std::snprintf(scale, sizeof scale, "x%.2f", static_cast<double>(w.clock.timeScale));
    else
        std::snprintf(scale, sizeof scale, "x%.2f (x%.2f sent)", static_cast<double>(w.clock.runningTimeScale()),
                      static_cast<double>(w.clock.timeScale));
    char first[500], second[500];
    std::snprintf(first, sizeof first,
                  "%02d:%02d:%02d %s | character %s | %s%s | peds %d vehicles %d objects %d | "
                  "effects %d looped, %d explosions in the last second",
                  w.clock.hours, w.clock.minutes, w.clock.seconds, scale,
                  character.c_str(), aiming.c_str(), lastShot.c_str(), w.entities.live(sim::EntityKind::Ped),
                  w.entities.live(sim::EntityKind::Vehicle), w.entities.live(sim::EntityKind::Object),
                  s.loopedEffects, explosions);
    // What the game itself did with the keys it reads (the plug-in disables some while the menu is open).
    std::string keys = w.keys.last.empty() ? "none acted on by the game" : "the game: " + w.keys.last;
    if (w.keys.keysDisabled > 0) keys += ", " + std::to_string(w.keys.keysDisabled) + " kept from it by the plug-in";
    std::snprintf(second, sizeof second, "keys: %s | waypoint %s | camera %s | pause menu %s | natives last frame %llu",
                  keys.c_str(), waypoint.c_str(),
                  s.renderingScriptCams ? (s.activeCameras > 0 ? "scripted" : "scripted (none active)") : "gameplay",
                  w.input.pauseMenuActive ? "open" : "closed", static_cast<unsigned long long>(nativesLastFrame_));
    return std::string(first) + "~n~" + second;
}

}  // namespace preview
