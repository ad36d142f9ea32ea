// "GTA 2 Kamera": a scripted camera 8.5 units above the character, looking
// straight down, while the character or its vehicle takes the gameplay
// camera's rotation in every frame.
//
// Owns topDownCameraOn and topDownCam. The row flips the flag and the
// game-options page then runs switchTopDownCamera, which acts on the flag's
// new value; the frame loop runs topDownCameraTick while the flag is set.
#pragma once

#include "host/native_types.h"

extern bool topDownCameraOn;  // the feature switch
extern Cam topDownCam;        // the scripted camera; kept after destruction (DOES_CAM_EXIST decides)

void switchTopDownCamera();
void topDownCameraTick();
