// "Neues Feature", the example feature of the recipes in docs/architecture.md:
// while its switch is on, every frame pushes the player's character, or the
// vehicle it sits in, upward. Compiled and run by recipes_test.cpp, so the
// recipes cannot drift from the code.
#pragma once

extern bool newFeatureOn;
void newFeatureTick();

// The example's feature work, as featureTick (src/host/frame_loop.cpp) does it.
void exampleFeatureTick();
