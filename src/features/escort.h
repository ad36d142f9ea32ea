// "Erstelle Escort": a car with the plate "VIP" and a driver ped near the
// player, the driver at the wheel, the character warped into the car's
// first free seat, and the driver sent to the map waypoint. Without a
// waypoint, or when the game does not bring both models into memory within
// the model wait (5 s of game time), an error subtitle and nothing else.
//
// Keeps nothing: the car and the driver are left to the game. Runs as the
// row's action inside the game-options page and waits there, for the models
// and then 10 ms once, which suspends the whole frame loop meanwhile.
#pragma once

void startEscort();
