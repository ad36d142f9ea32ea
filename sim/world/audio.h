// Front-end sounds the plug-in played.
#pragma once

#include <string>
#include <vector>

#include "world/kept.h"

namespace sim {

struct FrontendSound {
    int soundId;
    std::string name;
    std::string soundSet;
};

struct Audio {
    std::vector<FrontendSound> frontendThisFrame;
    Kept<FrontendSound, 4096> frontendAll;  // the latest; frontendAll.total() counts them all

    void beginFrame() { frontendThisFrame.clear(); }
};

}  // namespace sim
