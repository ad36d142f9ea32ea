// GameOptionsPage (7), "YouTube: Vexlor": the map mod, clock, invisibility
// and feature rows. Two rows act while they are drawn; the rest report, and
// after the last row one reaction runs, the first of the chain whose report
// is set.
#include "features/container_ramp.h"
#include "features/escort.h"
#include "features/gravity_gun.h"
#include "features/invisibility.h"
#include "features/massacre.h"
#include "features/top_down_camera.h"
#include "features/world_clock.h"
#include "host/natives.h"
#include "menu/pages/pages.h"
#include "menu/rows.h"
#include "text/messages.h"

void GameOptionsPage() {
    const int hour = GET_CLOCK_HOURS();
    std::uint8_t loadMapReport = 0;
    std::uint8_t hourRight = 0, hourLeft = 0;
    std::uint8_t scaleRight = 0, scaleLeft = 0;

    titleRow(PageId::GameOptionsPage);

    breakRow("---Map Mods---");
    optionRow("Load Map Mod", &loadMapReport, noAction, NoLink);
    menuState.rowActivated = 0;
    optionRow("Teleportieren zum Map Mod", &menuState.rowActivated, noAction, NoLink);
    if (isSelectedRow() && menuState.rowActivated) teleportToRamp();

    breakRow("---Wetter Optionen---");
    valueRow("Stunde", static_cast<float>(GET_CLOCK_HOURS()), 0, &menuState.rowActivated, &hourRight, &hourLeft);
    valueRow("Zeit Geschwindigkeit", timeScale, 2, &menuState.rowActivated, &scaleRight, &scaleLeft);

    breakRow("---Andere Mods---");
    // The game's own visibility, read before the row: the frame of a change still shows the old state.
    const bool invisible = !IS_ENTITY_VISIBLE(PLAYER_PED_ID());
    menuState.rowActivated = 0;
    optionRow("Unsichtbar", &menuState.rowActivated, noAction, NoLink);
    const bool invisibilityReport = menuState.rowActivated != 0;
    toggleIndicator(invisible ? 1 : 0);
    const bool gunSwitchedOn = toggleRow("Gravity Gun", &gravityGunOn) && gravityGunOn;
    const bool cameraReport = toggleRow("GTA 2 Kamera", &topDownCameraOn);
    toggleRow("Massaker Mode", &massacreOn);
    menuState.rowActivated = 0;
    optionRow("Erstelle Escort", &menuState.rowActivated, startEscort, NoLink);

    breakRow("---Plugins---");
    breakRow("Plugin 1");
    breakRow("Plugin 2");
    breakRow("Plugin 3");
    breakRow("Plugin 4");
    breakRow("Plugin 5");

    if (loadMapReport) loadMapMod();
    else if (hourRight) stepClockHour(hour, +1);
    else if (hourLeft) stepClockHour(hour, -1);
    else if (scaleRight) stepTimeScale(+1);
    else if (scaleLeft) stepTimeScale(-1);
    else if (invisibilityReport) toggleInvisibility();
    else if (gunSwitchedOn) showSubtitle("Use Mr ~b~Pistol~s~ for Hax!");
    else if (cameraReport) switchTopDownCamera();
}
