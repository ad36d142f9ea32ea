// "Erstelle Escort": a car with the plate "VIP" and a driver ped near the
// player, the character warped into the car's first free seat, and the
// driver sent to the map waypoint; without a waypoint, an error subtitle.
//
// Keeps nothing: the car and the driver are left to the game. Runs as the
// row's action inside the game-options page and waits 10 ms once, which
// suspends the whole frame loop meanwhile.
#pragma once

void startEscort();
