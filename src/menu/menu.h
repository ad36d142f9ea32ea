// The menu engine's entry points for the frame loop.
#pragma once

// Draws everything of the open menu that is not a row (first work of a frame).
void drawMenuFrame();

// The whole menu work of one frame (last work of a frame).
void menuStep();
