// The page catalogue: one function per page, run by menuStep once per
// frame while its page is shown. Each draws its title and rows top to
// bottom and reacts to what the rows report. PlaceholderPage has no
// function: it shows the empty frame.
#pragma once

#include <cstdint>

#include "menu/menu.h"
#include "menu/menu_state.h"

// The pages' numbers. PageId::SettingsPage converts to the PageNumber the
// engine and the rows take; the enumerators live in PageIds, beside the
// page functions of the same names.
struct PageIds {
    enum Id : PageNumber {
        Closed = ClosedPage,
        MainPage = FirstPage,
        SettingsPage = 2,
        ColoursPage = 3,
        SetColourPage = 4,
        FontsPage = 5,
        SetFontPage = 6,
        GameOptionsPage = 7,
        PlaceholderPage = 8,
    };
};
using PageId = PageIds::Id;

// Every page by its number, for menuStep.
extern const PageCatalogue pageCatalogue;

void MainPage();
void SettingsPage();
void ColoursPage();
void SetColourPage();
void FontsPage();
void SetFontPage();
void GameOptionsPage();
