// The page catalogue: one function per page, run by menuStep once per
// frame while its page is shown. Each draws its title and rows top to
// bottom and reacts to what the rows report.
#pragma once

#include <cstdint>

#include "menu/menu.h"
#include "menu/menu_state.h"
#include "menu/rows.h"

// Every page, one line each: its id, the title it draws and its function
// (the expansions are in menu/menu.h). A page's number is its place in the
// list, from 1 (0 is the closed menu); the first page is the one the menu
// opens on.
#define VEXLOR_PAGES(X)                                    \
    X(MainPage, "VexlorV1", MainPage)                      \
    X(SettingsPage, "Einstellungen", SettingsPage)         \
    X(ColoursPage, "Menu Farben", ColoursPage)             \
    X(SetColourPage, "Set Colour", SetColourPage)          \
    X(FontsPage, "Menu Fonts", FontsPage)                  \
    X(SetFontPage, "Set Font", SetFontPage)                \
    X(GameOptionsPage, "YouTube: Vexlor", GameOptionsPage) \
    X(PlaceholderPage, nullptr, PlaceholderPage)

// The pages' numbers. PageId::SettingsPage converts to the PageNumber the
// engine and the rows take; the enumerators live in PageIds, beside the
// page functions of the same names.
struct PageIds {
    enum Id : PageNumber { Closed = ClosedPage, VEXLOR_PAGES(VEXLOR_PAGE_ID) };
};
using PageId = PageIds::Id;
static_assert(PageId::MainPage == FirstPage, "the menu opens on the first page of the list");

VEXLOR_PAGES(VEXLOR_PAGE_DECLARATION)

// Every page by its number, for menuStep (catalogue.cpp).
extern const PageCatalogue pageCatalogue;

// Each page's title by its number; null for a page without one.
inline constexpr const char* PageTitles[] = {nullptr, VEXLOR_PAGES(VEXLOR_PAGE_TITLE)};

// The title row of `page`, with the title of its line in the list.
inline void titleRow(PageId page) { titleRow(PageTitles[page]); }
