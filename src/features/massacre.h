// Massacre mode: force, fire and fighting around the player every frame.
#pragma once

extern bool massacreOn;
void massacreTick();
