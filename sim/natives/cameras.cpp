/*
 * Answers the camera natives from c.world.cameras, where script cameras are stored by handle.
 * CREATE_CAM adds an entry and returns its handle; the later natives look that handle up and
 * change nothing when no camera is found. Whether script cameras are rendered is one flag for the
 * whole world, separate from the active flag of a single camera.
 */
#include "world/cameras.h"

#include "core/host.h"
#include "core/registry.h"
#include "world/handles.h"

namespace sim {

void registerCameraNatives(Registry& r) {
    r.native<NativeId::GET_GAMEPLAY_CAM_COORD>([](const Call& c) -> Vector3 {
        const Vec3f& p = c.world.cameras.gameplayPosition;
        return vector3(p.x, p.y, p.z);
    });
    // Only rotation order 2 is modelled; the angles are kept in that order.
    r.native<NativeId::GET_GAMEPLAY_CAM_ROT>([](const Call& c, int /*rotationOrder*/) -> Vector3 {
        const Vec3f& p = c.world.cameras.gameplayRotation;
        return vector3(p.x, p.y, p.z);
    });
    r.native<NativeId::CREATE_CAM>([](const Call& c, const char* camName, bool /*p1*/) -> Cam {
        Cameras& cams = c.world.cameras;
        // A refused create uses up no handle and adds no camera; the script gets 0 and only the
        // counter changes.
        if (cams.refuseCreate) {
            ++cams.createsRefused;
            return 0;
        }
        ScriptCam cam;
        cam.handle = cams.nextHandle++;
        cam.name = camName;
        cam.createdFrame = c.host.frame();
        cams.cams[cam.handle] = cam;
        return cam.handle;
    });
    r.native<NativeId::DOES_CAM_EXIST>(
        [](const Call& c, Cam cam) -> bool { return c.world.cameras.find(cam) != nullptr; });
    r.native<NativeId::ATTACH_CAM_TO_ENTITY>(
        [](const Call& c, Cam cam, Entity entity, float xOffset, float yOffset, float zOffset, bool isRelative) {
            ScriptCam* scriptCam = c.world.cameras.find(cam);
            // Both the camera and the entity must be found, otherwise an earlier attachment stays
            // as it was.
            if (scriptCam == nullptr || c.world.entities.find(entity) == nullptr) return;
            scriptCam->attachedTo = entity;
            scriptCam->attachOffset = Vec3f{xOffset, yOffset, zOffset};
            scriptCam->attachRelative = isRelative;
        });
    r.native<NativeId::POINT_CAM_AT_COORD>([](const Call& c, Cam cam, float x, float y, float z) {
        ScriptCam* scriptCam = c.world.cameras.find(cam);
        if (scriptCam == nullptr) return;
        scriptCam->pointed = true;
        scriptCam->pointAt = Vec3f{x, y, z};
    });
    r.native<NativeId::SET_CAM_ACTIVE>([](const Call& c, Cam cam, bool active) {
        if (ScriptCam* scriptCam = c.world.cameras.find(cam)) scriptCam->active = active;
    });
    r.native<NativeId::DESTROY_CAM>([](const Call& c, Cam cam, bool /*bScriptHostCam*/) {
        ScriptCam* scriptCam = c.world.cameras.find(cam);
        if (scriptCam == nullptr) return;
        // The entry is flagged, not erased, so its history, destroyedFrame included, stays in the
        // map. Rendering is not switched off here.
        scriptCam->exists = false;
        scriptCam->active = false;
        scriptCam->destroyedFrame = c.host.frame();
    });
    r.native<NativeId::RENDER_SCRIPT_CAMS>(
        [](const Call& c, bool render, bool ease, int easeTime, bool p3, bool p4, int p5) {
            RenderScriptCamsCall call;
            call.frame = c.host.frame();
            call.render = render;
            call.ease = ease;
            call.easeTime = easeTime;
            call.p3 = p3;
            call.p4 = p4;
            call.p5 = p5;
            // Every call is kept, repeats included, while the flag below follows only the latest
            // one.
            c.world.cameras.renderCalls.push_back(call);
            c.world.cameras.renderingScriptCams = call.render;
        });
}

}  // namespace sim
