#include "host/frame_loop.h"

#include "appearance/appearance.h"
#include "appearance/rainbow.h"
#include "features/gravity_gun.h"
#include "features/massacre.h"
#include "features/top_down_camera.h"
#include "host/host.h"
#include "host/natives.h"
#include "menu/menu.h"

Vehicle currentVehicle = 0;
std::uint32_t colourBeat = 0;

namespace {
constexpr std::uint32_t ColourBeatMs = 1800;

std::uint32_t gameTimer() { return static_cast<std::uint32_t>(GET_GAME_TIMER()); }
}  // namespace

void scriptMain() {
    for (;;) {
        hostWait(0);
        drawMenuFrame();
        featureTick();
        menuStep();
    }
}

void featureTick() {
    currentVehicle = GET_VEHICLE_PED_IS_IN(PLAYER_PED_ID(), false);
    if (massacreOn) massacreTick();
    if (appearance.rainbowOn && gameTimer() >= colourBeat) rainbowStep();
    if (gravityGunOn) gravityGunTick();
    if (topDownCameraOn) topDownCameraTick();
}

void advanceColourBeat() {
    if (gameTimer() >= colourBeat) colourBeat = gameTimer() + ColourBeatMs;
}
