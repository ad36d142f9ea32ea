#include "support/menu_engine.h"

#include "appearance/appearance.h"
#include "appearance/rainbow.h"
#include "host/host.h"
#include "input/keyboard.h"
#include "menu/menu_state.h"
#include "support/key_table.h"

namespace {
// The look as the plug-in loads it, copied before any test changes it (the
// record is initialised with constants, before this copy is made).
const Appearance LoadTimeAppearance = appearance;

const PageCatalogue* engineCatalogue = nullptr;
void (*engineFeatureWork)() = nullptr;

// scriptMain with the test's catalogue and feature work.
[[noreturn]] void engineMain() {
    for (;;) {
        hostWait(0);
        drawMenuFrame();
        if (engineFeatureWork != nullptr) engineFeatureWork();
        menuStep(*engineCatalogue);
    }
}
}  // namespace

void MenuEngineTest::startEngine(const PageCatalogue& catalogue, void (*featureWork)()) {
    host.scriptUnregister(&engineMain);
    engineCatalogue = &catalogue;
    engineFeatureWork = featureWork;
    menuState = MenuState{};
    pageStack = PageStack{};
    appearance = LoadTimeAppearance;
    colourBeat = 0;
    clearKeyStateTable();
    scriptFrames = 0;
    host.scriptRegister(nullptr, &engineMain);
    host.keyboardHandlerRegister(&onKeyboardMessage);
}

void MenuEngineTest::TearDown() {
    host.scriptUnregister(&engineMain);
    host.keyboardHandlerUnregister(&onKeyboardMessage);
    appearance = LoadTimeAppearance;
    menuState = MenuState{};
    MenuDriver::TearDown();
}
