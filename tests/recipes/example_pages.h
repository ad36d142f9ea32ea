// The example pages of the recipes in docs/architecture.md: a page list of
// the same form as the menu's (src/menu/pages/pages.h), expanded the same
// way, and a new page on it with a row of each kind. In a namespace of its
// own, beside the menu's pages that vexlor_units links in.
#pragma once

#include <cstdint>

#include "menu/menu.h"
#include "menu/rows.h"

namespace example {

#define EXAMPLE_PAGES(X)                             \
    X(ExampleMainPage, "Beispiele", ExampleMainPage) \
    X(NewPage, "Neue Seite", NewPage)

struct PageIds {
    enum Id : PageNumber { Closed = ClosedPage, EXAMPLE_PAGES(VEXLOR_PAGE_ID) };
};
using PageId = PageIds::Id;

EXAMPLE_PAGES(VEXLOR_PAGE_DECLARATION)

extern const PageCatalogue pageCatalogue;

inline constexpr const char* PageTitles[] = {nullptr, EXAMPLE_PAGES(VEXLOR_PAGE_TITLE)};
using ::titleRow;
inline void titleRow(PageId page) { titleRow(PageTitles[page]); }

// What the new page's rows changed.
extern std::int32_t newValue;

}  // namespace example
