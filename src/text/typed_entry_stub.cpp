// Placeholder until the typed entry lands.
#include "text/messages.h"
#include "text/typed_entry.h"

char typedText[50] = {};
const char* promptText() { return cancelledText; }
