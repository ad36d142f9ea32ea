// What a window of another process shows, read from the X server: lets a
// test wait until menu-preview has drawn what it needs (the first frame,
// the menu opened, the cursor moved) instead of sleeping for a guess.
// Xlib stays in x_window.cpp: its macros (None, Status, Bool) clash with
// the simulator's names.
#pragma once

#include <functional>
#include <string>

#include "render/render.h"

struct _XDisplay;

class XWindowPixels {
public:
    explicit XWindowPixels(const std::string& display);
    ~XWindowPixels();
    XWindowPixels(const XWindowPixels&) = delete;
    XWindowPixels& operator=(const XWindowPixels&) = delete;

    bool open() const { return display_ != nullptr; }
    // The window's pixels now (an X window id, as xdotool prints it); an empty image when it cannot be read.
    sim::render::Image read(unsigned long window) const;
    // Reads the window until `done` holds for what it shows; false if it did not within `seconds`.
    // `last`, if given, receives the last picture read (for a failure to show).
    bool waitFor(unsigned long window, const std::function<bool(const sim::render::Image&)>& done, double seconds,
                 sim::render::Image* last = nullptr) const;

private:
    _XDisplay* display_;
};
