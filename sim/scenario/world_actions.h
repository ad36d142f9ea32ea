// What a person playing does to the world besides the keys and the pad:
// the preview's F-keys and the page's buttons. Each action is made of the
// scenario's world events, and says in a short note what happened (or
// which event failed and why).
#pragma once

#include <cstdint>
#include <string>

namespace sim {

class Host;

enum class WorldAction { Waypoint, Vehicle, Aim, PauseMenu, Pistol, Fire, Switch };

// The last shot of WorldAction::Fire, kept by whoever runs the actions: the
// last frame run before it and the entity aimed at then.
struct LastShot {
    bool fired = false;
    std::uint32_t frame = 0;
    int aimedAt = 0;
};
// The character shoots in the frame after the action; what the shot did is
// known once that frame has run.
constexpr int ShotFrames = 1;

// Runs the action on the host's world and returns its note; Fire notes its
// shot in `shot`.
std::string runWorldAction(Host& host, WorldAction action, LastShot& shot);
// What the last shot did: "threw ped 0x10a" when the script pushed what was
// aimed at in the shot's frame (the gravity gun throws what it holds that
// way), else "nothing held ..."; "firing" until that frame has run; empty
// before the first shot.
std::string shotOutcome(const Host& host, const LastShot& shot);
// Two lines of the world's state, joined with ~n~: the clock with the time
// scale the game runs at, the character, its aim and the last shot, the
// live entities and effects; the keys the game read, the waypoint, the
// camera, the pause menu and the natives called in the last frame
// (`nativesLastFrame`, counted by the caller).
std::string worldStateLines(const Host& host, std::uint64_t nativesLastFrame, const LastShot& shot);

}  // namespace sim
