/*
 * Answers lookups and counts over the script's cameras; active() skips entries whose exists flag
 * has been cleared.
 */
#include "world/cameras.h"

#include "world/handles.h"

namespace sim {

ScriptCam* Cameras::find(int handle) { return findLive(cams, handle); }

int Cameras::live() const { return countLive(cams); }

int Cameras::active() const {
    int n = 0;
    for (const auto& [handle, cam] : cams) n += cam.exists && cam.active;
    return n;
}

}  // namespace sim
