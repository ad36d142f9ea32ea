/*
 * Copies a window's contents out of the X server over a connection of its own and polls it until a
 * caller's predicate accepts the picture. The constructor opens the connection, read() turns one
 * snapshot into an Image, and waitFor() repeats read() until success or the deadline.
 */
#include "x_window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdint>
#include <thread>

namespace {
// A window that went away meanwhile is not worth ending the test for (Xlib's own handler would exit).
int ignoreError(Display*, XErrorEvent*) { return 0; }
}  // namespace

XWindowPixels::XWindowPixels(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
    // Xlib keeps one error handler per process, so this covers every connection; a failed request
    // then shows up as the zero or null result that read() checks.
    XSetErrorHandler(&ignoreError);
}

XWindowPixels::~XWindowPixels() {
    if (display_ != nullptr) XCloseDisplay(display_);
}

sim::render::Image XWindowPixels::read(unsigned long window) const {
    sim::render::Image image;
    XWindowAttributes attributes;
    if (display_ == nullptr || XGetWindowAttributes(display_, window, &attributes) == 0) return image;
    XImage* shot = XGetImage(display_, window, 0, 0, static_cast<unsigned>(attributes.width),
                             static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (shot == nullptr) return image;
    image.width = attributes.width;
    image.height = attributes.height;
    image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    // XGetPixel copes with the image's byte order and row padding; bits above the low 24 are
    // replaced by full alpha.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                         static_cast<std::size_t>(x)] =
                0xFF000000u | (static_cast<std::uint32_t>(XGetPixel(shot, x, y)) & 0xFFFFFFu);
    XDestroyImage(shot);
    return image;
}

bool XWindowPixels::waitFor(unsigned long window, const std::function<bool(const sim::render::Image&)>& done,
                            double seconds, sim::render::Image* last) const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        sim::render::Image shown = read(window);
        if (!shown.pixels.empty() && done(shown)) return true;
        // Tested after the read, so even zero seconds allows one try; an unreadable window leaves
        // an empty image in `last`.
        if (std::chrono::steady_clock::now() > until) {
            if (last != nullptr) *last = std::move(shown);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
