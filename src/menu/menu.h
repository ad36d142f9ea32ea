// The menu engine's entry points for the frame loop.
//
// Owns MenuState and PageStack (menu_state.h). It knows pages only by number:
// the frame loop hands it the page catalogue, whose function for the page
// shown it runs. The frame loop calls drawMenuFrame first in every frame and
// menuStep last; besides these, the pages use the rows (rows.h) and the
// typed-text overlay the drawing primitives (draw.h). Every native call of
// the engine is made from the script fiber; it never allocates memory.
#pragma once

#include <cstddef>

#include "host/natives.h"
#include "menu/draw.h"
#include "menu/menu_state.h"

// Draws the title, rows and reactions of one page for one frame.
using PageFunction = void (*)();

// The pages, indexed by page number; a null entry (the closed menu, a page
// with nothing on it) shows only the frame.
struct PageCatalogue {
    const PageFunction* pages;
    std::size_t count;
};

// A page list is a macro of lines X(id, title, function), one a page
// (src/menu/pages/pages.h holds the menu's). These expand one line into
// its id (an enumerator: pages are numbered from 1 in list order after the
// closed menu's 0), the declaration of its function, its title and its
// function as an entry of the catalogue's table.
#define VEXLOR_PAGE_ID(id, title, function) id,
#define VEXLOR_PAGE_DECLARATION(id, title, function) void function();
#define VEXLOR_PAGE_TITLE(id, title, function) title,
#define VEXLOR_PAGE_FUNCTION(id, title, function) function,

// Draws everything of the open menu that is not a row (first work of a
// frame). Inline, and the open part out of line (frame.cpp), so that a frame
// of the closed menu is one native call here and no call or register saves.
void drawOpenMenuFrame();
inline void drawMenuFrame() {
    GET_SCREEN_RESOLUTION(&screenWidth, &screenHeight);
    if (menuState.currentPage != ClosedPage) drawOpenMenuFrame();
}

// The whole menu work of one frame (last work of a frame): the page shown,
// entering a page a row asked for, navigation and the colour beat.
void menuStep(const PageCatalogue& catalogue);
