#include "world/effects.h"

#include "core/host.h"
#include "core/registry.h"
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

void registerEffectsNatives(Registry& r) {
    r.native(NativeId::REQUEST_PTFX_ASSET, [](const Call& c) {
        Effects& fx = c.world.effects;
        ++fx.assetRequests;
        if (fx.assetLoaded || fx.assetLoading) return;
        fx.assetLoading = true;
        fx.assetLoadsAtFrame = c.host.frame() + static_cast<std::uint32_t>(fx.assetLoadFrames);
    });
    r.native(NativeId::HAS_PTFX_ASSET_LOADED, [](const Call& c) { c.returnBool(c.world.effects.assetReady(c.host.frame())); });
    r.native(NativeId::REMOVE_PTFX_ASSET, [](const Call& c) {
        Effects& fx = c.world.effects;
        ++fx.assetRemovals;
        fx.assetLoaded = false;
        fx.assetLoading = false;
    });
    // Without the asset loaded the game starts no effect and answers 0.
    r.native(NativeId::START_PARTICLE_FX_LOOPED_AT_COORD, [](const Call& c) {
        Effects& fx = c.world.effects;
        if (!fx.assetReady(c.host.frame())) {
            c.returnInt(0);
            return;
        }
        LoopedEffect e;
        e.handle = fx.nextHandle++;
        e.name = c.s(0);
        e.position = Vec3f{c.f(1), c.f(2), c.f(3)};
        e.rotation = Vec3f{c.f(4), c.f(5), c.f(6)};
        e.scale = c.f(7);
        e.startedFrame = c.host.frame();
        fx.looped[e.handle] = e;
        c.returnInt(e.handle);
    });
    r.native(NativeId::SET_PARTICLE_FX_LOOPED_COLOUR, [](const Call& c) {
        LoopedEffect* e = c.world.effects.find(c.i(0));
        if (e == nullptr) return;
        e->coloured = true;
        e->r = c.f(1);
        e->g = c.f(2);
        e->b = c.f(3);
    });
    r.native(NativeId::DOES_PARTICLE_FX_LOOPED_EXIST, [](const Call& c) { c.returnBool(c.world.effects.find(c.i(0)) != nullptr); });
    r.native(NativeId::STOP_PARTICLE_FX_LOOPED, [](const Call& c) {
        if (LoopedEffect* e = c.world.effects.find(c.i(0))) e->stopped = true;
    });
    r.native(NativeId::REMOVE_PARTICLE_FX, [](const Call& c) {
        if (LoopedEffect* e = c.world.effects.find(c.i(0))) e->exists = false;
    });
    r.native(NativeId::ADD_EXPLOSION, [](const Call& c) {
        Explosion x;
        x.frame = c.host.frame();
        x.at = Vec3f{c.f(0), c.f(1), c.f(2)};
        x.type = c.i(3);
        x.damageScale = c.f(4);
        x.audible = c.b(5);
        x.invisible = c.b(6);
        x.cameraShake = c.f(7);
        x.noDamage = c.b(8);
        c.world.effects.explosions.push_back(x);
    });
    r.native(NativeId::PLAY_SOUND_FROM_ENTITY, [](const Call& c) {
        EntitySound s;
        s.frame = c.host.frame();
        s.soundId = c.i(0);
        s.name = c.s(1);
        s.entity = c.i(2);
        s.soundSet = c.s(3);
        s.isNetwork = c.b(4);
        s.p5 = c.i(5);
        c.world.effects.sounds.push_back(s);
    });
    r.setting("ptfx-load-frames", "frames from the first REQUEST_PTFX_ASSET until the asset is loaded (default 0)",
              [](Host& h, const std::string& v) {
                  long long n;
                  if (!parseInt(v, n) || n < 0 || n > 100000) return std::string("expected 0 to 100000");
                  h.world.effects.assetLoadFrames = static_cast<int>(n);
                  return std::string();
              });
}

}  // namespace sim
