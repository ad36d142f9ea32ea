// The renderer: pictures of what the simulated game shows. It turns one
// frame's draw list (rectangles, texts and sprites in drawing order), the
// subtitle on screen and the recent feed notifications into an image at the
// screen's resolution, over a plain backdrop that stands in for the game's
// world, and writes it as PNG.
//
// Who calls it: menu-sim (the `screenshot FILE` scenario event and
// --screenshot-last, through Host::screenshot), the gallery, and tests that
// look at pixels. It only reads the Screen it is given. It is never part of
// the plug-in and never runs inside a frame: it is for people and tests.
//
// How the game's screen maps to pixels (positions are fractions of the
// screen, x to the right, y downward):
//   - a rectangle is given by its centre and size, filled with its colour
//     at its alpha over whatever was drawn before it;
//   - a text starts at its y (the top of its first line) and at its x (its
//     left end, or its centre when centred); its em is
//     scale x TextEmPerScale x the screen height, so the game's scale 1.0 is
//     a line of about 1/22 of the screen height;
//   - a sprite is drawn in its rectangle, turned clockwise by its heading
//     and tinted with its colour;
//   - the subtitle on screen (Screen::subtitleOnScreen) shows at the bottom
//     centre;
//   - the notifications on screen (Screen::notificationsOnScreen) stack
//     upward from the lower left, the newest lowest, at most
//     FeedVisiblePosts of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "world/screen.h"

namespace sim {
class Host;
}

namespace sim::render {

inline constexpr double TextEmPerScale = 1.0 / 22.0;
inline constexpr std::size_t FeedVisiblePosts = 4;

struct Pixel {
    int r = 0, g = 0, b = 0;
    bool operator==(const Pixel&) const = default;
};

// An opaque picture, one 32-bit word a pixel (0xAARRGGBB, alpha always 255),
// rows top to bottom.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;

    Pixel at(int x, int y) const;
    // The pixel at a screen position given as fractions, as the game gives them.
    Pixel atFraction(double x, double y) const;
};

// What the screen shows at game time `now`: the frame's draw list, the
// subtitle whose duration covers `now` and the feed's recent posts.
Image renderScreen(const Screen& screen, std::uint64_t now);
// The same picture into `image`, reusing its pixel buffer (the preview
// draws every frame into one image).
void renderScreenInto(Image& image, const Screen& screen, std::uint64_t now);
// Pixels the caller holds (a window's locked texture, say): `width` ×
// `height` ARGB words, rows `pitch` bytes apart.
struct PixelTarget {
    std::uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int pitch = 0;
};
// The width and height of the screen's picture, what the target must hold.
std::pair<int, int> pictureSize(const Screen& screen);
// The same picture straight into `target`, which holds pictureSize(screen).
void renderScreenOnto(const PixelTarget& target, const Screen& screen, std::uint64_t now);
// The backdrop alone: what shows wherever nothing is drawn.
Image renderBackdrop(int width, int height);
// Drops what the renderer keeps between pictures (the backdrop of each
// size, the texts as they were last painted). Pictures are the same with
// or without it; a test renders once afresh and once from what was kept.
void forgetRenderedParts();
// Writes the image as PNG, making the file's folder if needed. Returns an
// error message, empty on success.
std::string writePng(const Image& image, const std::string& path);

// The game time of the frame that ran last: the screen a screenshot shows.
std::uint64_t lastFrameTime(const Host& host);
// Renders the host's screen as it stands after its last frame into `path`.
std::string screenshot(const Host& host, const std::string& path);
// Makes the `screenshot FILE` scenario event of this host write pictures.
void installScreenshotHook(Host& host);

}  // namespace sim::render
