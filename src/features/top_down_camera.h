// "GTA 2 Kamera": a scripted camera above the character looking down.
#pragma once

extern bool topDownCameraOn;
void switchTopDownCamera();
void topDownCameraTick();
