// The picture of one frame: backdrop, the game's message places, then the
// frame's draw list in the order the plug-in drew it, each item over what
// came before.
#include "render/render.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

#include "core/host.h"
#include "render/painters.h"
#include "scenario/output_file.h"

namespace sim::render {

namespace {

// A Cairo context drawing straight into the image's pixels.
PixelTarget targetOf(Image& image) { return {image.pixels.data(), image.width, image.height, image.width * 4}; }

struct Canvas {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;

    explicit Canvas(const PixelTarget& target) {
        surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(target.pixels),
                                                      CAIRO_FORMAT_ARGB32, target.width, target.height, target.pitch);
        cr = cairo_create(surface);
        // Unhinted outlines: a text's size and place do not depend on the font's hinting.
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_set_font_options(cr, options);
        cairo_font_options_destroy(options);
    }
    ~Canvas() {
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        cairo_surface_destroy(surface);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
};

Image blankImage(int width, int height) {
    Image image;
    image.width = std::max(1, width);
    image.height = std::max(1, height);
    image.pixels.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height), 0xFF000000u);
    return image;
}

Image paintedBackdrop(int width, int height) {
    Image image = blankImage(width, height);
    Canvas canvas(targetOf(image));
    paintBackdrop(canvas.cr, {image.width, image.height});
    return image;
}

// The backdrop is the same for every frame of a resolution, and painting its
// gradients costs more than all the menu's rectangles: it is painted once
// per resolution and copied after that. A copy has the very pixels a fresh
// painting gives, so pictures do not depend on whether it came from here.
// The last few resolutions are kept (the preview's window and a test's
// screenshots may alternate).
struct KeptBackdrops {
    std::mutex guard;
    std::vector<std::shared_ptr<const Image>> kept;  // most recent first
};

KeptBackdrops& keptBackdrops() {
    static KeptBackdrops* backdrops = new KeptBackdrops;  // lives to the end of the process
    return *backdrops;
}

std::shared_ptr<const Image> cachedBackdrop(int width, int height) {
    constexpr std::size_t Keep = 3;
    width = std::max(1, width);
    height = std::max(1, height);
    KeptBackdrops& backdrops = keptBackdrops();
    const std::lock_guard lock(backdrops.guard);
    std::vector<std::shared_ptr<const Image>>& kept = backdrops.kept;
    for (std::size_t n = 0; n < kept.size(); ++n) {
        if (kept[n]->width == width && kept[n]->height == height) {
            std::rotate(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(n),
                        kept.begin() + static_cast<std::ptrdiff_t>(n) + 1);
            return kept.front();
        }
    }
    kept.insert(kept.begin(), std::make_shared<const Image>(paintedBackdrop(width, height)));
    if (kept.size() > Keep) kept.pop_back();
    return kept.front();
}

}  // namespace

Pixel Image::at(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const std::uint32_t word = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                      static_cast<std::size_t>(x)];
    return {static_cast<int>((word >> 16) & 0xFF), static_cast<int>((word >> 8) & 0xFF),
            static_cast<int>(word & 0xFF)};
}

Pixel Image::atFraction(double x, double y) const {
    return at(static_cast<int>(x * width), static_cast<int>(y * height));
}

Image renderBackdrop(int width, int height) { return paintedBackdrop(width, height); }

void forgetRenderedParts() {
    {
        KeptBackdrops& backdrops = keptBackdrops();
        const std::lock_guard lock(backdrops.guard);
        backdrops.kept.clear();
    }
    forgetTextPaintings();
}

Image renderScreen(const Screen& screen, std::uint64_t now) {
    Image image;
    renderScreenInto(image, screen, now);
    return image;
}

namespace {
// The feed, the subtitle and the frame's draw list, in their order, over
// the backdrop already in `target`.
void paintScreen(const PixelTarget& target, const Screen& screen, std::uint64_t now) {
    const ScreenSize size{target.width, target.height};
    Canvas canvas(target);
    paintFeed(canvas.cr, screen, now);
    paintSubtitle(canvas.cr, screen, now);
    const DrawList& list = screen.frame;
    for (const DrawItem& item : list.order) {
        switch (item.kind) {
            case DrawItem::Rect:
                if (item.index < list.rects.size()) paintRect(canvas.cr, list.rects[item.index], size);
                break;
            case DrawItem::Text:
                if (item.index < list.texts.size()) paintText(canvas.cr, list.texts[item.index], size);
                break;
            case DrawItem::Sprite:
                if (item.index < list.sprites.size()) paintSprite(canvas.cr, list.sprites[item.index], size);
                break;
        }
    }
}
}  // namespace

void renderScreenInto(Image& image, const Screen& screen, std::uint64_t now) {
    const std::shared_ptr<const Image> backdrop = cachedBackdrop(screen.width, screen.height);
    image.width = backdrop->width;
    image.height = backdrop->height;
    image.pixels.assign(backdrop->pixels.begin(), backdrop->pixels.end());
    paintScreen(targetOf(image), screen, now);
}

std::pair<int, int> pictureSize(const Screen& screen) {
    return {std::max(1, screen.width), std::max(1, screen.height)};
}

void renderScreenOnto(const PixelTarget& target, const Screen& screen, std::uint64_t now) {
    const std::shared_ptr<const Image> backdrop = cachedBackdrop(target.width, target.height);
    const auto rowBytes = static_cast<std::size_t>(target.width) * 4;
    for (int y = 0; y < target.height; ++y)
        std::memcpy(reinterpret_cast<unsigned char*>(target.pixels) + static_cast<std::ptrdiff_t>(y) * target.pitch,
                    backdrop->pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(target.width),
                    rowBytes);
    paintScreen(target, screen, now);
}

std::string writePng(const Image& image, const std::string& path) {
    if (std::string error = makeFolderFor(path); !error.empty()) return error;
    // Cairo only reads the pixels here; the image stays as it is.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image.pixels.data()));
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, image.width, image.height, image.width * 4);
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) return "cannot write " + path + ": " + cairo_status_to_string(status);
    return {};
}

std::uint64_t lastFrameTime(const Host& host) {
    // After a frame the host has moved its time on by one frame already.
    const std::uint64_t now = host.gameTime();
    return host.frame() == 0 ? now : now - std::min<std::uint64_t>(host.frameMs, now);
}

std::string screenshot(const Host& host, const std::string& path) {
    return writePng(renderScreen(host.world.screen, lastFrameTime(host)), path);
}

void installScreenshotHook(Host& host) {
    host.screenshot = [](Host& h, const std::string& path) { return screenshot(h, path); };
}

}  // namespace sim::render
