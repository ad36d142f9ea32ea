/*
 * Answers the particle, explosion and entity sound natives from c.world.effects. A looped effect
 * starts only when the asset is ready, so a script requests the asset, asks until it has loaded
 * and then starts effects, whose handles the colour, existence, stop and remove natives look up.
 * Explosions and sounds are only appended to lists, stamped with the current frame.
 */
#include "world/effects.h"

#include "core/host.h"
#include "core/registry.h"
#include "world/handles.h"

namespace sim {

void registerEffectsNatives(Registry& r) {
    r.native<NativeId::REQUEST_PTFX_ASSET>([](const Call& c) {
        Effects& fx = c.world.effects;
        ++fx.assetRequests;
        // Repeated requests are counted but must not move the load frame, or a script that asks
        // again every frame could wait for ever.
        if (fx.assetLoaded || fx.assetLoading) return;
        fx.assetLoading = true;
        // Requested at frame 10 with assetLoadFrames at 3, the asset is due at frame 13.
        fx.assetLoadsAtFrame = c.host.frame() + static_cast<std::uint32_t>(fx.assetLoadFrames);
    });
    r.native<NativeId::HAS_PTFX_ASSET_LOADED>(
        [](const Call& c) -> bool { return c.world.effects.assetReady(c.host.frame()); });
    r.native<NativeId::REMOVE_PTFX_ASSET>([](const Call& c) {
        Effects& fx = c.world.effects;
        ++fx.assetRemovals;
        // Clearing both flags also drops a load still under way, so the next request starts the
        // full wait again. Effects already started are not touched here.
        fx.assetLoaded = false;
        fx.assetLoading = false;
    });
    // Without the asset loaded the game starts no effect and answers 0.
    r.native<NativeId::START_PARTICLE_FX_LOOPED_AT_COORD>(
        [](const Call& c, const char* effectName, float x, float y, float z, float xRot, float yRot, float zRot,
           float scale, bool /*xAxis*/, bool /*yAxis*/, bool /*zAxis*/, bool /*p11*/) -> int {
            Effects& fx = c.world.effects;
            // Checked before a handle is taken, so a refused start leaves nextHandle and the map
            // unchanged.
            if (!fx.assetReady(c.host.frame())) {
                return 0;
            }
            LoopedEffect e;
            e.handle = fx.nextHandle++;
            e.name = effectName;
            e.position = Vec3f{x, y, z};
            e.rotation = Vec3f{xRot, yRot, zRot};
            e.scale = scale;
            e.startedFrame = c.host.frame();
            fx.looped[e.handle] = e;
            return e.handle;
        });
    r.native<NativeId::SET_PARTICLE_FX_LOOPED_COLOUR>(
        [](const Call& c, int ptfxHandle, float r, float g, float b, bool /*p4*/) {
            LoopedEffect* e = c.world.effects.find(ptfxHandle);
            if (e == nullptr) return;
            e->coloured = true;
            e->r = r;
            e->g = g;
            e->b = b;
        });
    r.native<NativeId::DOES_PARTICLE_FX_LOOPED_EXIST>(
        [](const Call& c, int ptfxHandle) -> bool { return c.world.effects.find(ptfxHandle) != nullptr; });
    r.native<NativeId::STOP_PARTICLE_FX_LOOPED>([](const Call& c, int ptfxHandle, bool /*p1*/) {
        // Stopping sets only this flag and leaves exists alone; REMOVE_PARTICLE_FX clears exists
        // instead. Neither erases the entry from the map.
        if (LoopedEffect* e = c.world.effects.find(ptfxHandle)) e->stopped = true;
    });
    r.native<NativeId::REMOVE_PARTICLE_FX>([](const Call& c, int ptfxHandle, bool /*p1*/) {
        if (LoopedEffect* e = c.world.effects.find(ptfxHandle)) e->exists = false;
    });
    r.native<NativeId::ADD_EXPLOSION>([](const Call& c, float x, float y, float z, int explosionType, float damageScale,
                                         bool isAudible, bool isInvisible, float cameraShake, bool noDamage) {
        Explosion explosion;
        explosion.frame = c.host.frame();
        explosion.at = Vec3f{x, y, z};
        explosion.type = explosionType;
        explosion.damageScale = damageScale;
        explosion.audible = isAudible;
        explosion.invisible = isInvisible;
        explosion.cameraShake = cameraShake;
        explosion.noDamage = noDamage;
        c.world.effects.explosions.push_back(explosion);
    });
    r.native<NativeId::PLAY_SOUND_FROM_ENTITY>([](const Call& c, int soundId, const char* audioName, Entity entity,
                                                  const char* audioRef, bool isNetwork, int p5) {
        EntitySound s;
        s.frame = c.host.frame();
        s.soundId = soundId;
        s.name = audioName;
        s.entity = entity;
        s.soundSet = audioRef;
        s.isNetwork = isNetwork;
        s.p5 = p5;
        c.world.effects.sounds.push_back(s);
    });
}

}  // namespace sim
