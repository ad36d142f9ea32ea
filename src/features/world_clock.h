// "Stunde" and "Zeit Geschwindigkeit": the game clock's hour and time scale.
//
// Owns timeScale, which only stepTimeScale changes and which is never read
// back from the game. The hour is not kept: the game-options page reads it
// with GET_CLOCK_HOURS and hands it in. Both steps are reactions of that
// page's chain, at most one per frame.
#pragma once

extern float timeScale;  // the time speed last sent to the game; 1.0 at load

// direction: +1 right, -1 left. h: the hour the page read at its start.
void stepClockHour(int h, int direction);
void stepTimeScale(int direction);
