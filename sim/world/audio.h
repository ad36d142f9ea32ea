// Front-end sounds the plug-in played.
#pragma once

#include <string>
#include <vector>

namespace sim {

struct FrontendSound {
    int soundId;
    std::string name;
    std::string soundSet;
};

struct Audio {
    std::vector<FrontendSound> frontendThisFrame;
    std::vector<FrontendSound> frontendAll;

    void beginFrame() { frontendThisFrame.clear(); }
};

}  // namespace sim
