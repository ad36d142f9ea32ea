// "Erstelle Escort": a car with the plate "VIP" and a driver ped near the
// player, the driver at the wheel, the character warped into the car's
// first free seat, and the driver sent to the map waypoint. Without a
// waypoint, or when the game does not bring both models into memory within
// the model wait (5 s of game time), an error subtitle and nothing else.
//
// Keeps the latest escort's car and driver, and only those: when a new
// escort is made, the previous one's car and driver are handed back to the
// game as no longer needed (the game removes them once they are far from
// the player), so repeated escorts do not fill the game's pools. The latest
// escort is never released: releasing a ped ends its tasks, and it drives.
// Runs as the row's action inside the game-options page and waits there, for
// the models and then 10 ms once, which suspends the whole frame loop
// meanwhile.
#pragma once

void startEscort();
