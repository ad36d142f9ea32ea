/*
 * Drives the plug-in from one endless loop that hands control back to the host, then draws, runs
 * the switched-on features and steps the menu. The feature switches are plain globals read afresh
 * in each pass. Since menuStep comes last, a switch it changes is first seen by featureTick in the
 * next pass.
 */
#include "host/frame_loop.h"

#include "appearance/appearance.h"
#include "appearance/rainbow.h"
#include "features/entity_helpers.h"
#include "features/gravity_gun.h"
#include "features/massacre.h"
#include "features/top_down_camera.h"
#include "host/host.h"
#include "menu/menu.h"
#include "menu/pages/pages.h"

void scriptMain() {
    for (;;) {
        // The loop has no exit, so this yield is what gives the host control back in every pass;
        // standing first, it makes the drawing below belong to the frame the script has just
        // resumed in.
        hostWait(0);
        drawMenuFrame();
        featureTick();
        menuStep(pageCatalogue);
    }
}

void featureTick() {
    // Must stay ahead of the features: topDownCameraTick turns currentVehicle while the character
    // is in a vehicle, and would otherwise work with the previous pass's value.
    refreshCurrentVehicle();
    if (massacreOn) massacreTick();
    // The order of the two tests matters: && stops at a false rainbowOn, so colourBeatDue is
    // called only while rainbow mode is on.
    if (appearance.rainbowOn && colourBeatDue()) rainbowStep();
    if (gravityGunOn) gravityGunTick();
    if (topDownCameraOn) topDownCameraTick();
}
