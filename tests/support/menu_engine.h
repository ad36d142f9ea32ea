// The menu engine on its own, on a catalogue of pages the test defines: the
// engine's units (linked from vexlor_units, no plug-in library loaded) run
// on the simulated host's script as the frame loop runs them, one pass a
// frame: hostWait, drawMenuFrame, the test's feature work if it has any (in
// the place of featureTick), menuStep with the test's catalogue. The
// plug-in's keyboard handler is registered,
// so keys, pad controls and frames reach the engine as they reach the real
// plug-in, and MenuDriver reads and drives it the same way.
//
// The engine's state (menu, page stack, look, colour beat, keys) is what it
// is at load when startEngine returns, so a test's pages and rows are all it
// sees. A test page may read and set that state directly between frames.
#pragma once

#include "menu/menu.h"
#include "support/menu_driver.h"

class MenuEngineTest : public MenuDriver {
protected:
    // No plug-in to load: the test starts the engine on its catalogue.
    void SetUp() override {}
    void TearDown() override;

    // Starts (or starts afresh) the engine on `catalogue`, with its state as
    // at load; `featureWork`, if given, runs in every frame before the menu step.
    void startEngine(const PageCatalogue& catalogue, void (*featureWork)() = nullptr);
};
