/*
 * Gives featureTick a switch that starts off and a tick that does nothing; top_down_camera.cpp
 * defines the same two symbols, so one program can link only one of the two files.
 */
#include "features/top_down_camera.h"

bool topDownCameraOn = false;
void topDownCameraTick() {}
