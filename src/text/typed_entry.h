// The typed-text overlay: the user types digits, letters and spaces and
// ends with Enter (the text) or Escape (cancelledText). It waits frames
// itself, suspending the whole frame loop until it returns.
//
// Owns typedText, which only promptText changes and which outlives each
// entry. Called from the settings pages' editing rules; with the F key it
// may put the character back into currentVehicle.
#pragma once

// What has been typed so far, at most 49 characters; kept between entries.
extern char typedText[50];

const char* promptText();
