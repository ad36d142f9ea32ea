// GameOptionsPage (7), "YouTube: Vexlor": the map mod, clock, invisibility
// and feature rows. Two rows act while they are drawn; the others name a
// reaction, and after the last row the one reaction of that frame runs.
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

namespace {
// What runs after the last row. Only the selected row reports, so at most
// one row of a frame names a reaction.
enum class Reaction : std::uint8_t {
    None,
    LoadMapMod,
    HourForward,
    HourBack,
    TimeScaleUp,
    TimeScaleDown,
    ToggleInvisibility,
    GravityGunSubtitle,
    SwitchTopDownCamera,
};

// The reaction to a value row's step right or left, None for anything else.
Reaction stepOf(ValueReport report, Reaction right, Reaction left) {
    if (report == ValueReport::Right) return right;
    if (report == ValueReport::Left) return left;
    return Reaction::None;
}
}  // namespace

void GameOptionsPage() {
    const int hour = GET_CLOCK_HOURS();
    Reaction reaction = Reaction::None;
    const auto react = [&reaction](Reaction r) {
        if (r != Reaction::None) reaction = r;
    };

    titleRow(PageId::GameOptionsPage);

    breakRow("---Map Mods---");
    if (actionRow("Load Map Mod")) react(Reaction::LoadMapMod);
    if (actionRow("Teleportieren zum Map Mod")) teleportToRamp();

    breakRow("---Wetter Optionen---");
    react(stepOf(valueRow("Stunde", static_cast<float>(GET_CLOCK_HOURS()), 0), Reaction::HourForward,
                 Reaction::HourBack));
    react(stepOf(valueRow("Zeit Geschwindigkeit", timeScale, 2), Reaction::TimeScaleUp, Reaction::TimeScaleDown));

    breakRow("---Andere Mods---");
    // The game's own visibility, read before the row: the frame of a change still shows the old state.
    const bool invisible = !IS_ENTITY_VISIBLE(PLAYER_PED_ID());
    if (actionRow("Unsichtbar")) react(Reaction::ToggleInvisibility);
    toggleIndicator(invisible ? 1 : 0);
    if (toggleRow("Gravity Gun", &gravityGunOn) && gravityGunOn) react(Reaction::GravityGunSubtitle);
    if (toggleRow("GTA 2 Kamera", &topDownCameraOn)) react(Reaction::SwitchTopDownCamera);
    toggleRow("Massaker Mode", &massacreOn);
    actionRow("Erstelle Escort", startEscort);

    breakRow("---Plugins---");
    breakRow("Plugin 1");
    breakRow("Plugin 2");
    breakRow("Plugin 3");
    breakRow("Plugin 4");
    breakRow("Plugin 5");

    switch (reaction) {
        case Reaction::None: break;
        case Reaction::LoadMapMod: loadMapMod(); break;
        case Reaction::HourForward: stepClockHour(hour, +1); break;
        case Reaction::HourBack: stepClockHour(hour, -1); break;
        case Reaction::TimeScaleUp: stepTimeScale(+1); break;
        case Reaction::TimeScaleDown: stepTimeScale(-1); break;
        case Reaction::ToggleInvisibility: toggleInvisibility(); break;
        case Reaction::GravityGunSubtitle: showSubtitle("Use Mr ~b~Pistol~s~ for Hax!"); break;
        case Reaction::SwitchTopDownCamera: switchTopDownCamera(); break;
    }
}
