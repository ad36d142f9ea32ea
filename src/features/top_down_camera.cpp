#include "features/top_down_camera.h"

#include "features/entity_helpers.h"
#include "host/natives.h"

bool topDownCameraOn = false;
Cam topDownCam = 0;

namespace {
constexpr const char* CameraName = "DEFAULT_SCRIPTED_CAMERA";
constexpr float CameraHeight = 8.5f;
// The camera looks at a point this far below the character's spot at creation.
constexpr float AimPointHeight = -1000000.0f;
constexpr int RenderEaseTime = 3000;

// The ped topDownCam was last attached to.
Ped cameraPed = 0;

bool cameraExists() { return DOES_CAM_EXIST(topDownCam); }
void setCameraActive(bool on) { SET_CAM_ACTIVE(topDownCam, on); }
void renderScriptCameras(bool on) { RENDER_SCRIPT_CAMS(on, false, RenderEaseTime, true, false, 0); }

void attachCameraTo(Ped ped) {
    ATTACH_CAM_TO_ENTITY(topDownCam, ped, 0.0f, 0.0f, CameraHeight, true);
    cameraPed = ped;
}
}  // namespace

// On: create the camera unless a live one exists, then activate and render
// it. Off: only a live camera is deactivated, destroyed and unrendered.
void switchTopDownCamera() {
    if (topDownCameraOn) {
        if (!cameraExists()) {
            topDownCam = CREATE_CAM(CameraName, true);
            attachCameraTo(PLAYER_PED_ID());
            const Vector3 at = GET_ENTITY_COORDS(PLAYER_PED_ID(), true);
            POINT_CAM_AT_COORD(topDownCam, at.x, at.y, AimPointHeight);
        }
        setCameraActive(true);
        renderScriptCameras(true);
    } else if (cameraExists()) {
        setCameraActive(false);
        DESTROY_CAM(topDownCam, false);
        renderScriptCameras(false);
    }
}

// The camera rides on the character; only the character, or in a vehicle
// currentVehicle, is turned: pitch, roll and yaw of the gameplay camera.
// After a character switch or a respawn PLAYER_PED_ID names another ped, and
// the camera would stay over the old one: it moves to the new one, with the
// same offsets, in the first tick that sees it.
void topDownCameraTick() {
    const Vector3 rotation = GET_GAMEPLAY_CAM_ROT(2);
    const Ped character = PLAYER_PED_ID();
    if (character != cameraPed) attachCameraTo(character);
    const Entity target = IS_PED_IN_ANY_VEHICLE(character, false) ? currentVehicle : PLAYER_PED_ID();
    setEntityRotation(target, rotation.x, rotation.y, rotation.z);
}
