// Looking at pictures in tests: what a pixel should be when colours are laid
// over the backdrop, where a colour runs along a line of pixels, and the
// box around whatever differs from the backdrop. Tests compare colours with
// a small tolerance (compositing rounds) and places to a pixel or two (edges
// are anti-aliased); they never compare whole images.
#pragma once

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>

#include "render/render.h"

namespace sim::render {
inline std::ostream& operator<<(std::ostream& out, const Pixel& p) {
    return out << "(" << p.r << ", " << p.g << ", " << p.b << ")";
}
}  // namespace sim::render

namespace pixels {

using sim::Rgba;
using sim::render::Image;
using sim::render::Pixel;

// `colours` laid one after another over `under`, each at its own alpha.
inline Pixel over(Pixel under, std::initializer_list<Rgba> colours) {
    double r = under.r, g = under.g, b = under.b;
    for (const Rgba& c : colours) {
        const double a = c.a / 255.0;
        r = r * (1 - a) + c.r * a;
        g = g * (1 - a) + c.g * a;
        b = b * (1 - a) + c.b * a;
    }
    return {static_cast<int>(r + 0.5), static_cast<int>(g + 0.5), static_cast<int>(b + 0.5)};
}

inline Pixel opaque(Rgba c) { return {c.r, c.g, c.b}; }

inline bool near(Pixel a, Pixel b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline ::testing::AssertionResult looksLike(Pixel got, Pixel want, int tolerance = 2) {
    if (near(got, want, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel " << got << ", expected " << want << " (within " << tolerance
                                         << ")";
}

// Hues of the colour codes' red and blue, also where a glyph's edge mixes
// them with what lies below.
inline bool reddish(Pixel p) { return p.r - std::max(p.g, p.b) > 70; }
inline bool bluish(Pixel p) { return p.b - p.r > 60 && p.g - p.r > 30; }

// A run of pixels along one line: first and last index, both inside.
struct PixelRun {
    int first = -1, last = -1;
    bool found() const { return first >= 0; }
    int length() const { return found() ? last - first + 1 : 0; }
    double centre() const { return (first + last + 1) / 2.0; }
};

// The longest run of rows in column x, between rows `from` and `to`, whose
// pixels satisfy `matches(y, pixel)`.
inline PixelRun longestRunDown(const Image& image, int x, int from, int to,
                          const std::function<bool(int, Pixel)>& matches) {
    PixelRun best, current;
    for (int y = from; y <= to; ++y) {
        if (matches(y, image.at(x, y))) {
            if (!current.found()) current.first = y;
            current.last = y;
            if (current.length() > best.length()) best = current;
        } else {
            current = PixelRun{};
        }
    }
    return best;
}

// The same along row y, between columns `from` and `to`.
inline PixelRun longestRunAcross(const Image& image, int y, int from, int to,
                            const std::function<bool(int, Pixel)>& matches) {
    PixelRun best, current;
    for (int x = from; x <= to; ++x) {
        if (matches(x, image.at(x, y))) {
            if (!current.found()) current.first = x;
            current.last = x;
            if (current.length() > best.length()) best = current;
        } else {
            current = PixelRun{};
        }
    }
    return best;
}

// The smallest box holding every pixel of a region that differs from the
// backdrop by more than `threshold` in some channel: the ink of what was drawn.
struct Box {
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; empty when right < left
    bool empty() const { return right < left; }
    int width() const { return empty() ? 0 : right - left + 1; }
    int height() const { return empty() ? 0 : bottom - top + 1; }
    double centreX() const { return (left + right + 1) / 2.0; }
    double centreY() const { return (top + bottom + 1) / 2.0; }
};

inline Box inkBox(const Image& image, const Image& backdrop, Box region, int threshold = 40,
                  const std::function<bool(Pixel)>& counts = nullptr) {
    Box ink{image.width, image.height, -1, -1};
    for (int y = std::max(0, region.top); y <= std::min(image.height - 1, region.bottom); ++y)
        for (int x = std::max(0, region.left); x <= std::min(image.width - 1, region.right); ++x) {
            const Pixel p = image.at(x, y);
            if (near(p, backdrop.at(x, y), threshold)) continue;
            if (counts && !counts(p)) continue;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    return ink;
}

// A PNG file read back (menu-sim's and the screenshot event's pictures).
struct Png {
    int width = 0, height = 0;
    Image image;
};

// The PNG read back into an image; width 0 when it cannot be read.
inline Png readPng(const std::string& path) {
    Png png;
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        png.width = cairo_image_surface_get_width(surface);
        png.height = cairo_image_surface_get_height(surface);
        png.image.width = png.width;
        png.image.height = png.height;
        const int stride = cairo_image_surface_get_stride(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        for (int y = 0; y < png.height; ++y)
            for (int x = 0; x < png.width; ++x)
                png.image.pixels.push_back(*reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4));
    }
    cairo_surface_destroy(surface);
    return png;
}

inline Box wholeImage(const Image& image) { return {0, 0, image.width - 1, image.height - 1}; }

}  // namespace pixels
