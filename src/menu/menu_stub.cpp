// Placeholder until the menu engine lands.
#include "menu/menu.h"

void drawMenuFrame() {}
void menuStep() {}
