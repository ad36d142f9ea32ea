#include <iterator>

#include "menu/pages/pages.h"

namespace {
// Indexed by PageId, from VEXLOR_PAGES; the closed menu has no function.
constexpr PageFunction PageFunctions[] = {nullptr, VEXLOR_PAGES(VEXLOR_PAGE_FUNCTION)};
}  // namespace

const PageCatalogue pageCatalogue{PageFunctions, std::size(PageFunctions)};

// The page behind the links that lead nowhere yet: no title and no rows, so
// the menu shows its empty frame there and only back leads away.
void PlaceholderPage() {}
