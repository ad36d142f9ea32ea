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

// Draws the title, rows and reactions of one page for one frame.
using PageFunction = void (*)();

// The pages, indexed by page number; a null entry (the closed menu, a page
// with nothing on it) shows only the frame.
struct PageCatalogue {
    const PageFunction* pages;
    std::size_t count;
};

// Draws everything of the open menu that is not a row (first work of a frame).
void drawMenuFrame();

// The whole menu work of one frame (last work of a frame): the page shown,
// entering a page a row asked for, navigation and the colour beat.
void menuStep(const PageCatalogue& catalogue);
