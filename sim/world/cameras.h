// The gameplay camera (where the player looks from) and the script's own
// cameras: created, attached, pointed, activated, destroyed, and whether
// script cameras are rendered.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "world/entities.h"
#include "world/kept.h"

namespace sim {

struct ScriptCam {
    int handle = 0;
    std::string name;
    bool exists = true;
    bool active = false;
    int attachedTo = 0;
    Vec3f attachOffset;
    bool attachRelative = false;
    bool pointed = false;
    Vec3f pointAt;
    std::uint32_t createdFrame = 0, destroyedFrame = 0;
};

struct RenderScriptCamsCall {
    std::uint32_t frame = 0;
    bool render = false, ease = false;
    int easeTime = 0;
    bool p3 = false, p4 = false;
    int p5 = 0;
};

struct Cameras {
    Vec3f gameplayPosition{-421.5f, 1123.4f, 327.0f};  // behind the player's start, which faces -x
    Vec3f gameplayRotation{0.0f, 0.0f, 90.0f};         // pitch, roll, yaw in degrees
    std::map<int, ScriptCam> cams;
    int nextHandle = 1;
    bool renderingScriptCams = false;
    bool refuseCreate = false;  // CREATE_CAM answers 0, as a game out of cameras does
    int createsRefused = 0;
    Kept<RenderScriptCamsCall, 1024> renderCalls;

    ScriptCam* find(int handle);  // null unless it exists
    int live() const;
    int active() const;  // live cameras set active
};

}  // namespace sim
