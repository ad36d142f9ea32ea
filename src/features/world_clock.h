// "Stunde" and "Zeit Geschwindigkeit": the game clock's hour and time scale.
#pragma once

extern float timeScale;  // the time speed last sent to the game; 1.0 at load

// direction: +1 right, -1 left. h: the hour the page read at its start.
void stepClockHour(int h, int direction);
void stepTimeScale(int direction);
