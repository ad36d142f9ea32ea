/*
 * Registers the front-end sound native, which records each call in both the current frame's list
 * and the longer-running one.
 */
#include "world/audio.h"

#include "core/host.h"
#include "core/registry.h"

namespace sim {

void registerAudioNatives(Registry& r) {
    r.native(NativeId::PLAY_SOUND_FRONTEND, [](const Call& c) {
        FrontendSound s{c.i(0), c.s(1), c.s(2)};
        c.world.audio.frontendThisFrame.push_back(s);
        c.world.audio.frontendAll.push_back(std::move(s));
    });
}

}  // namespace sim
