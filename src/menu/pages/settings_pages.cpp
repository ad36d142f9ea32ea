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

// The four rows of SetColourPage, one a component of the edited slot.
struct NamedComponent {
    const char* label;
    std::int32_t ColourSlot::*component;
};

constexpr NamedComponent ColourComponents[] = {
    {"Rot", &ColourSlot::red}, {"Gruen", &ColourSlot::green}, {"Blau", &ColourSlot::blue},
    {"Deckkraft", &ColourSlot::alpha},
};
static_assert(std::size(ColourComponents) == 4);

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
    const ValueReport position = valueRow("Menu Position", appearance.menuOffsetX * 100.0f, 0);
    stepMenuPosition(appearance.menuOffsetX, position == ValueReport::Right, position == ValueReport::Left);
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

// One change after the four rows, to the component of the row that
// reported: a typed number on select, else a step right or left.
void SetColourPage() {
    // Only reachable through ColoursPage, which chooses the slot; an unset
    // slot shows zeros rather than reading through a null reference.
    static const ColourSlot NoSlot{};
    ColourSlot* edited = appearance.editedColourSlot;
    const ColourSlot& shown = edited != nullptr ? *edited : NoSlot;
    titleRow(PageId::SetColourPage);
    ValueReport report = ValueReport::None;
    std::int32_t ColourSlot::*reported = nullptr;
    for (const NamedComponent& row : ColourComponents) {
        const ValueReport r = valueRow(row.label, static_cast<float>(shown.*row.component), 0);
        if (r != ValueReport::None) {
            report = r;
            reported = row.component;
        }
    }
    if (edited == nullptr || reported == nullptr) return;
    std::int32_t& component = edited->*reported;
    if (report == ValueReport::Activated) {
        std::int32_t typed = 0;
        if (typedNumber(typed)) typeColourComponent(component, typed);
    } else {
        stepColourComponent(component, report == ValueReport::Right, report == ValueReport::Left);
    }
}

// The row that leads to SetFontPage chooses the slot in the same frame.
void FontsPage() {
    titleRow(PageId::FontsPage);
    for (const FontLink& link : FontLinks)
        if (linkRow(link.label, PageId::SetFontPage)) appearance.editedFontSlot = &(appearance.*link.slot);
}

void SetFontPage() {
    titleRow(PageId::SetFontPage);
    for (const NamedFont& named : NamedFonts)
        if (actionRow(named.label)) storeFont(appearance.editedFontSlot, named.font);
    // A cancelled entry leaves the font as it was.
    std::int32_t typed = 0;
    if (actionRow("Input Index") && typedNumber(typed)) storeFont(appearance.editedFontSlot, typed);
}
