// Placeholder until the menu engine lands.
#include "menu/menu.h"
#include "menu/menu_state.h"

MenuState menuState{};
PageStack pageStack{};
void drawMenuFrame() {}
void menuStep() {}
