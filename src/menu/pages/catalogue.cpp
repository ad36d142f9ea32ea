#include <iterator>

#include "menu/pages/pages.h"

namespace {
// Indexed by PageId; Closed and PlaceholderPage have no function.
constexpr PageFunction PageFunctions[] = {
    nullptr, MainPage, SettingsPage, ColoursPage, SetColourPage, FontsPage, SetFontPage, GameOptionsPage, nullptr,
};
static_assert(std::size(PageFunctions) == PageId::PlaceholderPage + 1);
}  // namespace

const PageCatalogue pageCatalogue{PageFunctions, std::size(PageFunctions)};
