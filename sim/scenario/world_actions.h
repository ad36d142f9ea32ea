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

// Runs the action on the host's world and returns its note.
std::string runWorldAction(Host& host, WorldAction action);
// Two lines of the world's state, joined with ~n~: the clock, the
// character, its aim, the live entities and effects; the keys the game
// read, the waypoint, the camera, the pause menu and the natives called in
// the last frame (`nativesLastFrame`, counted by the caller).
std::string worldStateLines(const Host& host, std::uint64_t nativesLastFrame);

}  // namespace sim
