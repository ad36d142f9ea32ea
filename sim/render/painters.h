// The pieces of the renderer, each painting one kind of thing onto a Cairo
// context whose user space is the screen in pixels. render.cpp calls them
// in the order the screen is built: backdrop, the draw list in drawing
// order, the feed, the subtitle.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "world/screen.h"

namespace sim::render {

struct ScreenSize {
    int width = 0, height = 0;
};

void paintBackdrop(cairo_t* cr, ScreenSize size);                        // backdrop.cpp
void paintRect(cairo_t* cr, const DrawnRect& rect, ScreenSize size);      // shapes.cpp
void paintSprite(cairo_t* cr, const DrawnSprite& sprite, ScreenSize size);  // shapes.cpp
void paintText(cairo_t* cr, const DrawnText& text, ScreenSize size);      // text.cpp
void forgetTextPaintings();                                               // text.cpp
void paintFeed(cairo_t* cr, const Screen& screen, std::uint64_t now);     // messages.cpp
void paintSubtitle(cairo_t* cr, const Screen& screen, std::uint64_t now);  // messages.cpp

}  // namespace sim::render
