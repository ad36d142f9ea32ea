// The menu engine's entry points for the frame loop.
//
// Owns MenuState, PageStack (menu_state.h) and the pages' welcome flag. The
// frame loop calls drawMenuFrame first in every frame and menuStep last;
// nothing else of the engine is called from outside the menu except the
// drawing primitives (draw.h) that the typed-text overlay shares. Every
// native call of the engine is made from the script fiber; it never
// allocates memory.
#pragma once

// Draws everything of the open menu that is not a row (first work of a frame).
void drawMenuFrame();

// The whole menu work of one frame (last work of a frame).
void menuStep();
