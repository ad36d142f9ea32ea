#include "world/cameras.h"

#include "core/host.h"
#include "core/registry.h"
#include "world/handles.h"

namespace sim {

ScriptCam* Cameras::find(int handle) { return findLive(cams, handle); }

int Cameras::live() const { return countLive(cams); }

int Cameras::active() const {
    int n = 0;
    for (const auto& [handle, cam] : cams) n += cam.exists && cam.active;
    return n;
}

void registerCameraNatives(Registry& r) {
    r.native(NativeId::GET_GAMEPLAY_CAM_COORD, [](const Call& c) {
        const Vec3f& p = c.world.cameras.gameplayPosition;
        c.returnVector(p.x, p.y, p.z);
    });
    // Only rotation order 2 is modelled; the angles are kept in that order.
    r.native(NativeId::GET_GAMEPLAY_CAM_ROT, [](const Call& c) {
        const Vec3f& p = c.world.cameras.gameplayRotation;
        c.returnVector(p.x, p.y, p.z);
    });
    r.native(NativeId::CREATE_CAM, [](const Call& c) {
        Cameras& cams = c.world.cameras;
        if (cams.refuseCreate) {
            ++cams.createsRefused;
            c.returnInt(0);
            return;
        }
        ScriptCam cam;
        cam.handle = cams.nextHandle++;
        cam.name = c.s(0);
        cam.createdFrame = c.host.frame();
        cams.cams[cam.handle] = cam;
        c.returnInt(cam.handle);
    });
    r.native(NativeId::DOES_CAM_EXIST, [](const Call& c) { c.returnBool(c.world.cameras.find(c.i(0)) != nullptr); });
    r.native(NativeId::ATTACH_CAM_TO_ENTITY, [](const Call& c) {
        ScriptCam* cam = c.world.cameras.find(c.i(0));
        if (cam == nullptr || c.world.entities.find(c.i(1)) == nullptr) return;
        cam->attachedTo = c.i(1);
        cam->attachOffset = Vec3f{c.f(2), c.f(3), c.f(4)};
        cam->attachRelative = c.b(5);
    });
    r.native(NativeId::POINT_CAM_AT_COORD, [](const Call& c) {
        ScriptCam* cam = c.world.cameras.find(c.i(0));
        if (cam == nullptr) return;
        cam->pointed = true;
        cam->pointAt = Vec3f{c.f(1), c.f(2), c.f(3)};
    });
    r.native(NativeId::SET_CAM_ACTIVE, [](const Call& c) {
        if (ScriptCam* cam = c.world.cameras.find(c.i(0))) cam->active = c.b(1);
    });
    r.native(NativeId::DESTROY_CAM, [](const Call& c) {
        ScriptCam* cam = c.world.cameras.find(c.i(0));
        if (cam == nullptr) return;
        cam->exists = false;
        cam->active = false;
        cam->destroyedFrame = c.host.frame();
    });
    r.native(NativeId::RENDER_SCRIPT_CAMS, [](const Call& c) {
        RenderScriptCamsCall call;
        call.frame = c.host.frame();
        call.render = c.b(0);
        call.ease = c.b(1);
        call.easeTime = c.i(2);
        call.p3 = c.b(3);
        call.p4 = c.b(4);
        call.p5 = c.i(5);
        c.world.cameras.renderCalls.push_back(call);
        c.world.cameras.renderingScriptCams = call.render;
    });
    r.setting("camera-refused", "on|off: CREATE_CAM answers 0, no camera is made (default off)",
              [](Host& h, const std::string& v) {
                  if (!parseBool(v, h.world.cameras.refuseCreate)) return std::string("expected on or off");
                  return std::string();
              });
}

}  // namespace sim
