// Rainbow mode: new random colours for three colour slots on the colour beat.
#pragma once

void rainbowStep();
