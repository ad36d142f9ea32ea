#pragma once

extern bool topDownCameraOn;
void topDownCameraTick();
