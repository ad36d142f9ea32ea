/*
 * Answers for looped effects and the effect asset, whose pending load completes when assetReady is
 * asked at or after assetLoadsAtFrame.
 */
#include "world/effects.h"

#include "world/handles.h"

namespace sim {

bool Effects::assetReady(std::uint32_t frame) {
    if (assetLoading && frame >= assetLoadsAtFrame) {
        assetLoading = false;
        assetLoaded = true;
    }
    return assetLoaded;
}

LoopedEffect* Effects::find(int handle) { return findLive(looped, handle); }

int Effects::live() const { return countLive(looped); }

}  // namespace sim
