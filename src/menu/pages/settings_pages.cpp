// The settings pages: SettingsPage (2), ColoursPage (3), SetColourPage (4),
// FontsPage (5) and SetFontPage (6). Each effect is applied right after the
// row that reports it, so rows drawn later in the same frame already show it.
#include <cstddef>
#include <iterator>

#include "appearance/appearance.h"
#include "appearance/editing.h"
#include "menu/pages/pages.h"
#include "menu/rows.h"
#include "text/messages.h"
#include "text/typed_entry.h"

namespace {
struct ColourLink {
    LinkLabel label;
    ColourSlot Appearance::*slot;
};

constexpr ColourLink ColourLinks[] = {
    {VEXLOR_LINK_LABEL("Title Box"), &Appearance::titleBoxColour},
    {VEXLOR_LINK_LABEL("Background"), &Appearance::backgroundColour},
    {VEXLOR_LINK_LABEL("Title Text"), &Appearance::titleTextColour},
    {VEXLOR_LINK_LABEL("Option Text"), &Appearance::optionTextColour},
    {VEXLOR_LINK_LABEL("Selected Text"), &Appearance::selectedTextColour},
    {VEXLOR_LINK_LABEL("Option Breaks"), &Appearance::breakColour},
    {VEXLOR_LINK_LABEL("Option Count"), &Appearance::counterColour},
    {VEXLOR_LINK_LABEL("Selection Box"), &Appearance::selectionBoxColour},
};
static_assert(std::size(ColourLinks) == 8);

struct FontLink {
    LinkLabel label;
    FontSlot Appearance::*slot;
};

constexpr FontLink FontLinks[] = {
    {VEXLOR_LINK_LABEL("Title"), &Appearance::titleFont},
    {VEXLOR_LINK_LABEL("Options"), &Appearance::optionFont},
    {VEXLOR_LINK_LABEL("Selected Option"), &Appearance::selectedFont},
    {VEXLOR_LINK_LABEL("Option Breaks"), &Appearance::breakFont},
};
static_assert(std::size(FontLinks) == 4);

struct NamedFont {
    const char* label;
    FontSlot font;
};

constexpr NamedFont NamedFonts[] = {
    {"Normalish", 0}, {"Impactish", 4}, {"Italic", 1}, {"Pricedown", 7}, {"Caps", 2},
};
static_assert(std::size(NamedFonts) == 5);

// The component of the edited slot that the cursor row stands for:
// "Rot", "Gruen", "Blau", "Deckkraft" are rows 1 to 4 of SetColourPage.
std::int32_t* componentOfRow(ColourSlot* slot, std::uint16_t row) {
    if (slot == nullptr) return nullptr;
    switch (row) {
        case 1: return &slot->red;
        case 2: return &slot->green;
        case 3: return &slot->blue;
        case 4: return &slot->alpha;
        default: return nullptr;
    }
}

// A typed number: the overlay waits frames until Enter or Escape. False
// for Escape: the player's way out changes nothing.
bool typedNumber(std::int32_t& number) {
    const char* typed = promptText();
    if (typed == cancelledText) return false;
    number = parseTypedInt(typed);
    return true;
}
}  // namespace

void SettingsPage() {
    titleRow(PageId::SettingsPage);
    linkRow(VEXLOR_LINK_LABEL("Menu Farben"), PageId::ColoursPage);
    linkRow(VEXLOR_LINK_LABEL("Menu Schriftarten"), PageId::FontsPage);
    toggleRow("Centre Titel", &appearance.centreTitle);
    toggleRow("Centre Options", &appearance.centreOptions);
    toggleRow("Centre Breaks", &appearance.centreBreaks);
    std::uint8_t right = 0, left = 0;
    valueRow("Menu Position", appearance.menuOffsetX * 100.0f, 0, &menuState.rowActivated, &right, &left);
    stepMenuPosition(appearance.menuOffsetX, right != 0, left != 0);
}

// The edited slot follows the cursor over the eight links, so the row
// through which SetColourPage is entered names the slot it edits.
void ColoursPage() {
    titleRow(PageId::ColoursPage);
    for (const ColourLink& link : ColourLinks) {
        linkRow(link.label, PageId::SetColourPage);
        if (isSelectedRow()) appearance.editedColourSlot = &(appearance.*link.slot);
    }
    toggleRow("Rainbow", &appearance.rainbowOn);
}

// All four report into the same three flags; one change after the rows, to
// the component under the cursor, activation first.
void SetColourPage() {
    // Only reachable through ColoursPage, which chooses the slot; an unset
    // slot shows zeros rather than reading through a null reference.
    static const ColourSlot NoSlot{};
    const ColourSlot& slot = appearance.editedColourSlot != nullptr ? *appearance.editedColourSlot : NoSlot;
    std::uint8_t activated = 0, right = 0, left = 0;
    titleRow(PageId::SetColourPage);
    valueRow("Rot", static_cast<float>(slot.red), 0, &activated, &right, &left);
    valueRow("Gruen", static_cast<float>(slot.green), 0, &activated, &right, &left);
    valueRow("Blau", static_cast<float>(slot.blue), 0, &activated, &right, &left);
    valueRow("Deckkraft", static_cast<float>(slot.alpha), 0, &activated, &right, &left);
    std::int32_t* component = componentOfRow(appearance.editedColourSlot, menuState.currentOption);
    if (component == nullptr) return;
    if (activated) {
        std::int32_t typed = 0;
        if (typedNumber(typed)) typeColourComponent(*component, typed);
    } else {
        stepColourComponent(*component, right != 0, left != 0);
    }
}

// The row that leads to SetFontPage chooses the slot in the same frame.
void FontsPage() {
    titleRow(PageId::FontsPage);
    for (const FontLink& link : FontLinks) {
        std::uint8_t activated = 0;
        optionRow(link.label, &activated, noAction, PageId::SetFontPage);
        if (activated) appearance.editedFontSlot = &(appearance.*link.slot);
    }
}

void SetFontPage() {
    titleRow(PageId::SetFontPage);
    for (const NamedFont& named : NamedFonts) {
        std::uint8_t activated = 0;
        optionRow(named.label, &activated, noAction, NoLink);
        if (activated) storeFont(appearance.editedFontSlot, named.font);
    }
    std::uint8_t activated = 0;
    optionRow("Input Index", &activated, noAction, NoLink);
    // A cancelled entry leaves the font as it was.
    std::int32_t typed = 0;
    if (activated && typedNumber(typed)) storeFont(appearance.editedFontSlot, typed);
}
