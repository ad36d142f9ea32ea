// The game's own reading of the keyboard: what the keys held or pressed
// during a frame do in the world through the game's default bindings, at the
// end of the frame, unless the plug-in disabled that control in input group
// 0 on that frame (DISABLE_CONTROL_ACTION for it, or DISABLE_ALL_CONTROL_ACTIONS
// for the group; both last one frame).
//
//   key          control         what the game does
//   Escape       200             opens the pause menu (pressed); closes it while it is up
//   P            199             the same
//   1 to 9       157 to 165      the player's ped takes that weapon slot's weapon (pressed)
//   W A S D      32 to 35        the ped walks ahead, left, back, right (held; on foot)
//   F            23 on foot      the ped gets into the nearest vehicle with a free seat (pressed)
//                75 in a vehicle the ped gets out (pressed)
//   numpad 4, 6  107 and 108,    in a plane or helicopter: roll left, right (held)
//                107 and 109
//   numpad 8, 5  110 and 111,    in a plane or helicopter: pitch (held)
//                110 and 112
//   numpad 4, 6  123 and 124,    in a submarine: turn left, right (held)
//                123 and 125
//   numpad 8, 5  126 and 127,    in a submarine: pitch (held)
//                126 and 128
//
// A flight key steers while either of its two controls (the axis and its
// one-way half) is not disabled on that frame.
//
// The pause menu takes its own keys: Escape or P closes it whatever the
// plug-in disabled. `set game-reads-keys off` turns all of this off.
#pragma once

#include <cstdint>
#include <string>

namespace sim {

struct World;

// What the keys did, since the host started.
struct KeyEffects {
    int pauseMenuOpened = 0, pauseMenuClosed = 0;
    int weaponChanges = 0;
    int walkedFrames = 0;
    float walkedDistance = 0;
    int vehiclesEntered = 0, vehiclesLeft = 0;
    int steeredFrames = 0;  // frames in which a numpad key steered the aircraft or submarine the ped sits in
    int keysDisabled = 0;  // presses and held frames of bound keys the plug-in disabled
    // The last thing a key did, for people ("Escape: the pause menu opened"), and its frame.
    std::string last;
    std::uint32_t lastFrame = 0;
};

// Walking pace of the player's ped, units a second.
inline constexpr float WalkingSpeed = 1.4f;
// How far a vehicle may be for F to get the ped into it.
inline constexpr float EnterVehicleRange = 10.0f;

// The weapon of slot 1 to 9 as the digit keys select them; 0 outside.
std::uint32_t weaponOfSlot(int slot);
// A weapon's name as the game spells it ("weapon_pistol"), or its hash in hex.
std::string weaponName(std::uint32_t weapon);

// What a vehicle model flies as: planes and helicopters, submarines, or neither.
enum class FlightKind { None, Aircraft, Submarine };
FlightKind flightKindOf(std::uint32_t model);

// Acts on this frame's keys (Input::keysHeld and keysPressed), then starts
// the next frame's pressed keys afresh. `frameMs`: the frame's game time.
void applyGameKeys(World& world, std::uint32_t frame, std::uint32_t frameMs);

}  // namespace sim
