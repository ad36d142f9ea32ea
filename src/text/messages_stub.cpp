// Placeholder until the text services land.
#include "text/messages.h"

const char* const cancelledText = "";
const char* joinText(const char* first, const char*) { return first; }
void showSubtitle(const char*) {}
void showNotification(const char*) {}
std::int32_t parseTypedInt(const char*) { return 0; }
