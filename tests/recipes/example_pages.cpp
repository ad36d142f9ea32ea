/*
 * Builds two linked pages from row calls made in order; what the action and value rows return
 * drives the subtitle and the steps of newValue.
 */
#include "example_pages.h"

#include <iterator>

#include "new_feature.h"
#include "text/messages.h"

namespace example {

std::int32_t newValue = 0;

namespace {
// The nullptr comes first as in PageTitles, so a page has the same index in both tables.
constexpr PageFunction PageFunctions[] = {nullptr, EXAMPLE_PAGES(VEXLOR_PAGE_FUNCTION)};
}  // namespace

const PageCatalogue pageCatalogue{PageFunctions, std::size(PageFunctions)};

void ExampleMainPage() {
    titleRow(PageId::ExampleMainPage);
    linkRow(VEXLOR_LINK_LABEL("Neue Seite"), PageId::NewPage);
}

void NewPage() {
    titleRow(PageId::NewPage);
    breakRow("---Beispiele---");
    if (actionRow("Neue Aktion")) showSubtitle("Neue Aktion");
    toggleRow("Neues Feature", &newFeatureOn);
    const ValueReport step = valueRow("Neuer Wert", static_cast<float>(newValue), 0);
    if (step == ValueReport::Right) newValue += 1;
    if (step == ValueReport::Left) newValue -= 1;
}

}  // namespace example
