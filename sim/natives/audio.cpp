/*
 * Keeps each frontend sound in two lists, copying it into the current frame's list first because
 * the second push moves from it.
 */
#include "world/audio.h"

#include "core/host.h"
#include "core/registry.h"

namespace sim {

void registerAudioNatives(Registry& r) {
    r.native<NativeId::PLAY_SOUND_FRONTEND>(
        [](const Call& c, int soundId, const char* audioName, const char* audioRef, bool /*p3*/) {
            FrontendSound s{soundId, audioName, audioRef};
            c.world.audio.frontendThisFrame.push_back(s);
            c.world.audio.frontendAll.push_back(std::move(s));
        });
}

}  // namespace sim
