// What a painting did to the pixels of one region, kept so that the same
// painting over the same pixels is a copy the next time. A painting here is
// a pure function of its own description (the key) and of the pixels it
// lands on, provided it changes nothing outside its region: then putting
// back the pixels it left is the very picture painting it again would give.
// The renderer uses it for texts, whose outlines cost more than everything
// else on a menu frame and which stay the same from frame to frame while a
// menu is open. The memo checks the pixels under a region byte for byte
// before it replays, so a text over a moved selection bar is painted afresh.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace sim::render {

struct PixelRegion {
    int x = 0, y = 0, width = 0, height = 0;
};

class PaintMemo {
public:
    explicit PaintMemo(std::size_t byteBudget) : budget_(byteBudget) {}

    // Paints `key` onto the image surface `target`: a copy of the pixels
    // the painting left last time, when the pixels under its region are the
    // ones it was painted over then; otherwise `paint()` runs and what it
    // does within `region` (clipped to the surface) is kept. `region` is
    // asked for only when the key is new; it must hold every pixel the
    // painting can change.
    void paint(cairo_surface_t* target, const std::string& key, const std::function<PixelRegion()>& region,
               const std::function<void()>& paint);
    // Forgets every painting (pictures stay the same; the next ones are slower).
    void clear();
    std::size_t bytesKept() const;

private:
    struct Variant {
        std::vector<unsigned char> before, after;  // the region's rows, packed
    };
    struct Entry {
        std::string key;
        PixelRegion region;  // clipped to the surface it was first painted on
        int surfaceWidth = 0, surfaceHeight = 0;
        std::list<Variant> variants;  // the most recently used first
    };
    using Entries = std::list<Entry>;  // the most recently used first

    void trim();

    static constexpr std::size_t VariantsPerKey = 4;
    std::size_t budget_;
    std::size_t bytes_ = 0;
    mutable std::mutex guard_;
    Entries entries_;
    std::unordered_map<std::string, Entries::iterator> index_;
};

}  // namespace sim::render
