// The backdrop: a stand-in for the game's world behind the menu. A sky that
// pales toward the horizon, a distant skyline, the ground and a road that
// runs to the horizon. It is the same for every frame of a resolution, so
// tests can tell what the menu drew from what was there before.
#include <cstdint>
#include <utility>

#include "render/painters.h"

namespace sim::render {

namespace {

constexpr double HorizonY = 0.6;  // as a fraction of the screen height

struct Colour {
    double r, g, b;
};

constexpr Colour SkyTop{58 / 255.0, 98 / 255.0, 150 / 255.0};
constexpr Colour SkyHorizon{196 / 255.0, 208 / 255.0, 220 / 255.0};
constexpr Colour Skyline{122 / 255.0, 132 / 255.0, 148 / 255.0};
constexpr Colour GroundHorizon{118 / 255.0, 122 / 255.0, 104 / 255.0};
constexpr Colour GroundNear{54 / 255.0, 58 / 255.0, 50 / 255.0};
constexpr Colour RoadFar{104 / 255.0, 106 / 255.0, 110 / 255.0};
constexpr Colour RoadNear{62 / 255.0, 63 / 255.0, 67 / 255.0};
constexpr Colour RoadMarking{214 / 255.0, 196 / 255.0, 120 / 255.0};

void verticalGradient(cairo_t* cr, double top, double bottom, Colour from, Colour to) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgb(gradient, 0, from.r, from.g, from.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, to.r, to.g, to.b);
    cairo_set_source(cr, gradient);
    cairo_pattern_destroy(gradient);
}

// Building heights along the horizon: the same small sequence of numbers every run.
void skyline(cairo_t* cr, ScreenSize size, double horizon) {
    std::uint32_t state = 0x9E3779B9u;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / static_cast<double>(1u << 24);
    };
    cairo_move_to(cr, 0, horizon);
    double x = 0;
    while (x < size.width) {
        const double width = (0.012 + 0.03 * next()) * size.width;
        const double height = (0.015 + 0.08 * next() * next()) * size.height;
        cairo_line_to(cr, x, horizon - height);
        cairo_line_to(cr, x + width, horizon - height);
        x += width;
    }
    cairo_line_to(cr, size.width, horizon);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, Skyline.r, Skyline.g, Skyline.b);
    cairo_fill(cr);
}

void road(cairo_t* cr, ScreenSize size, double horizon) {
    const double vanishX = 0.56 * size.width;
    cairo_move_to(cr, vanishX - 0.004 * size.width, horizon);
    cairo_line_to(cr, vanishX + 0.004 * size.width, horizon);
    cairo_line_to(cr, 1.02 * size.width, size.height);
    cairo_line_to(cr, 0.18 * size.width, size.height);
    cairo_close_path(cr);
    verticalGradient(cr, horizon, size.height, RoadFar, RoadNear);
    cairo_fill(cr);
    // Centre dashes, longer and wider toward the viewer.
    cairo_set_source_rgb(cr, RoadMarking.r, RoadMarking.g, RoadMarking.b);
    const double bottomX = 0.60 * size.width;
    for (double t = 0.08; t < 1.0; t *= 1.45) {
        const double near = t * 1.2 > 1.0 ? 1.0 : t * 1.2;
        const auto at = [&](double f, double halfWidth) {
            return std::pair{vanishX + (bottomX - vanishX) * f + halfWidth, horizon + (size.height - horizon) * f};
        };
        const double half0 = 0.002 * size.width * t, half1 = 0.002 * size.width * near;
        const auto [x0, y0] = at(t, -half0);
        const auto [x1, y1] = at(t, half0);
        const auto [x2, y2] = at(near, half1);
        const auto [x3, y3] = at(near, -half1);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        cairo_line_to(cr, x2, y2);
        cairo_line_to(cr, x3, y3);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
}

}  // namespace

void paintBackdrop(cairo_t* cr, ScreenSize size) {
    const double horizon = HorizonY * size.height;
    cairo_rectangle(cr, 0, 0, size.width, horizon);
    verticalGradient(cr, 0, horizon, SkyTop, SkyHorizon);
    cairo_fill(cr);
    skyline(cr, size, horizon);
    cairo_rectangle(cr, 0, horizon, size.width, size.height - horizon);
    verticalGradient(cr, horizon, size.height, GroundHorizon, GroundNear);
    cairo_fill(cr);
    road(cr, size, horizon);
}

}  // namespace sim::render
