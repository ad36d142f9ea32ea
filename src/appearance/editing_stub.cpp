// Placeholder until the editing rules land.
#include "appearance/editing.h"

void stepMenuPosition(bool, bool) {}
void applyColourEdit(bool, bool, bool) {}
void typeEditedFont() {}
