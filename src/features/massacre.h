#pragma once

extern bool massacreOn;
void massacreTick();
