// The editing rules of the settings pages. The pages call them right after
// the rows that report them; each changes only the Appearance field it names.
#include "appearance/editing.h"

#include <cstdint>

#include "appearance/appearance.h"
#include "menu/menu_state.h"
#include "text/messages.h"
#include "text/typed_entry.h"

namespace {
constexpr float MenuOffsetStep = 0.01f;
constexpr float MenuOffsetRightStop = 0.68f;  // right steps while below it (so it ends at about 0.69)
constexpr float MenuOffsetLeftStop = 0.0f;    // left steps while above it (so it can reach about -0.01)
constexpr std::int32_t ComponentMax = 255;

// The component of the edited slot that the cursor row stands for:
// "Rot", "Gruen", "Blau", "Deckkraft" are rows 1 to 4 of SetColourPage.
std::int32_t* componentUnderCursor() {
    ColourSlot* slot = appearance.editedColourSlot;
    if (slot == nullptr) return nullptr;
    switch (menuState.currentOption) {
        case 1: return &slot->red;
        case 2: return &slot->green;
        case 3: return &slot->blue;
        case 4: return &slot->alpha;
        default: return nullptr;
    }
}
}  // namespace

// Each bound is tested before the step, in 32-bit floats:
//
//   offset before   right          left
//   0.0 (default)   0.01           stays 0.0
//   about 0.68      about 0.69     about 0.67
//   about 0.69      stays          about 0.68
//   about 0.00001   about 0.01     about -0.01, where left stops
void stepMenuPosition(bool right, bool left) {
    if (right) {
        if (!(appearance.menuOffsetX >= MenuOffsetRightStop)) appearance.menuOffsetX += MenuOffsetStep;
    } else if (left) {
        if (appearance.menuOffsetX > MenuOffsetLeftStop) appearance.menuOffsetX -= MenuOffsetStep;
    }
}

// At most one change a frame, activation first:
//
//   report      component before   after
//   activated   any                the typed number; above 255 (as unsigned) an error subtitle and no change
//   right       255 or more        0
//   right       other              one more
//   left        0 or less          255
//   left        other              one less
void applyColourEdit(bool activated, bool right, bool left) {
    std::int32_t* component = componentUnderCursor();
    if (component == nullptr) return;
    if (activated) {
        const std::int32_t typed = parseTypedInt(promptText());
        // Read as unsigned, so the one negative result parseTypedInt can give (-2147483648) is refused too.
        if (static_cast<std::uint32_t>(typed) > static_cast<std::uint32_t>(ComponentMax)) {
            showSubtitle("~r~Error:~s~ Invalid Input.");
            return;
        }
        *component = typed;
    } else if (right) {
        *component = *component >= ComponentMax ? 0 : *component + 1;
    } else if (left) {
        *component = *component <= 0 ? ComponentMax : *component - 1;
    }
}

// Font numbers are the game's; any number is stored, a cancelled entry as 0.
void typeEditedFont() {
    const std::int32_t typed = parseTypedInt(promptText());
    if (appearance.editedFontSlot != nullptr) *appearance.editedFontSlot = typed;
}
