// "Erstelle Escort": a VIP car and driver sent to the map waypoint.
#pragma once

void startEscort();
