// Rectangles and sprites. The game's textures are not available, so the
// two textures the menu uses are drawn as shapes of their own that read the
// same: white shapes the sprite's colour tints, in the sprite's rectangle,
// turned clockwise on screen by its heading. A texture without a shape here
// shows as a crossed frame, so a reviewer sees that something was drawn.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "render/painters.h"

namespace sim::render {

namespace {

struct Point {
    double x, y;  // in the texture's square, -0.5 to 0.5, y downward
};

// "arrowright": one arrowhead pointing right.
constexpr Point ArrowRight[] = {{-0.22, -0.36}, {0.30, 0.0}, {-0.22, 0.36}};
// "shop_arrows_upANDdown": an arrowhead up over an arrowhead down.
constexpr Point ArrowUp[] = {{-0.30, -0.06}, {0.0, -0.44}, {0.30, -0.06}};
constexpr Point ArrowDown[] = {{-0.30, 0.06}, {0.0, 0.44}, {0.30, 0.06}};

template <std::size_t N>
void polygon(cairo_t* cr, const Point (&points)[N]) {
    cairo_move_to(cr, points[0].x, points[0].y);
    for (std::size_t n = 1; n < N; ++n) cairo_line_to(cr, points[n].x, points[n].y);
    cairo_close_path(cr);
}

double channel(int value) { return std::clamp(value, 0, 255) / 255.0; }

}  // namespace

void paintRect(cairo_t* cr, const DrawnRect& rect, ScreenSize size) {
    const double width = std::fabs(rect.width) * size.width, height = std::fabs(rect.height) * size.height;
    cairo_rectangle(cr, rect.x * size.width - width / 2.0, rect.y * size.height - height / 2.0, width, height);
    cairo_set_source_rgba(cr, channel(rect.colour.r), channel(rect.colour.g), channel(rect.colour.b),
                          channel(rect.colour.a));
    cairo_fill(cr);
}

void paintSprite(cairo_t* cr, const DrawnSprite& sprite, ScreenSize size) {
    const double width = sprite.width * size.width, height = sprite.height * size.height;
    if (width == 0.0 || height == 0.0) return;
    cairo_save(cr);
    cairo_translate(cr, sprite.x * size.width, sprite.y * size.height);
    cairo_rotate(cr, sprite.heading * std::numbers::pi / 180.0);  // positive turns clockwise: y points down
    cairo_scale(cr, width, height);
    cairo_set_source_rgba(cr, channel(sprite.colour.r), channel(sprite.colour.g), channel(sprite.colour.b),
                          channel(sprite.colour.a));
    const std::string_view texture = sprite.texture;
    if (texture == "arrowright") {
        polygon(cr, ArrowRight);
        cairo_fill(cr);
    } else if (texture == "shop_arrows_upANDdown") {
        polygon(cr, ArrowUp);
        polygon(cr, ArrowDown);
        cairo_fill(cr);
    } else {
        cairo_rectangle(cr, -0.5, -0.5, 1.0, 1.0);
        cairo_move_to(cr, -0.5, -0.5);
        cairo_line_to(cr, 0.5, 0.5);
        cairo_move_to(cr, 0.5, -0.5);
        cairo_line_to(cr, -0.5, 0.5);
        cairo_restore(cr);  // the path stays; its lines keep one pixel however the sprite is scaled
        cairo_set_source_rgba(cr, channel(sprite.colour.r), channel(sprite.colour.g), channel(sprite.colour.b),
                              channel(sprite.colour.a));
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
        return;
    }
    cairo_restore(cr);
}

}  // namespace sim::render
