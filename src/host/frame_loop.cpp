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

// The beat is due once the game timer has reached it. The test is on the
// time elapsed since the beat in 32-bit unsigned arithmetic (less than half
// the range: reached), so a beat set just before the timer wraps is not due
// again at once after it. A beat of 0 is the one left at load: due at once,
// whatever the timer reads.
bool beatDue(std::uint32_t now) { return colourBeat == 0 || now - colourBeat < 0x80000000u; }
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
    if (appearance.rainbowOn && beatDue(gameTimer())) rainbowStep();
    if (gravityGunOn) gravityGunTick();
    if (topDownCameraOn) topDownCameraTick();
}

void advanceColourBeat() {
    if (beatDue(gameTimer())) colourBeat = gameTimer() + ColourBeatMs;
}
