// The typed-text overlay: the user types digits, letters and spaces and
// ends with Enter (the text) or Escape (cancelledText). It waits frames
// itself, suspending the whole frame loop until it returns.
#pragma once

// What has been typed so far, at most 49 characters; kept between entries.
extern char typedText[50];

const char* promptText();
