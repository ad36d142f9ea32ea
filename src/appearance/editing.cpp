// The editing rules of the settings pages. Each changes only the value it
// is handed.
#include "appearance/editing.h"

#include "text/messages.h"

namespace {
constexpr float MenuOffsetStep = 0.01f;
constexpr float MenuOffsetRightStop = 0.68f;  // right steps while below it (so it ends at about 0.69)
constexpr float MenuOffsetLeftStop = 0.0f;    // left steps while above it (so it can reach about -0.01)
constexpr std::int32_t ComponentMax = 255;
}  // namespace

// Each bound is tested before the step, in 32-bit floats:
//
//   offset before   right          left
//   0.0 (default)   0.01           stays 0.0
//   about 0.68      about 0.69     about 0.67
//   about 0.69      stays          about 0.68
//   about 0.00001   about 0.01     about -0.01, where left stops
void stepMenuPosition(float& offset, bool right, bool left) {
    if (right) {
        if (!(offset >= MenuOffsetRightStop)) offset += MenuOffsetStep;
    } else if (left) {
        if (offset > MenuOffsetLeftStop) offset -= MenuOffsetStep;
    }
}

// Read as unsigned, so that a negative number is refused too.
void typeColourComponent(std::int32_t& component, std::int32_t typed) {
    if (static_cast<std::uint32_t>(typed) > static_cast<std::uint32_t>(ComponentMax)) {
        showSubtitle("~r~Error:~s~ Invalid Input.");
        return;
    }
    component = typed;
}

//   report   component before   after
//   right    255 or more        0
//   right    other              one more
//   left     0 or less          255
//   left     other              one less
void stepColourComponent(std::int32_t& component, bool right, bool left) {
    if (right) {
        component = component >= ComponentMax ? 0 : component + 1;
    } else if (left) {
        component = component <= 0 ? ComponentMax : component - 1;
    }
}

// Font numbers are the game's; any number is stored.
void storeFont(FontSlot* slot, FontSlot font) {
    if (slot != nullptr) *slot = font;
}
