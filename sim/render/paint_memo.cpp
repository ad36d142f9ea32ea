/*
 * Replays a painting by comparing the target's pixels under its region with kept "before" copies
 * and writing back the matching "after" copy. On a miss it copies the region, runs the painting,
 * copies the region again and keeps the pair. Entries sit in a list in order of last use, and an
 * index maps each key to its list iterator, so the two must change together. A running byte total
 * follows every variant added or dropped, and trimming works from the list's far end. One mutex
 * covers all of this state.
 */
#include "render/paint_memo.h"

#include <algorithm>
#include <cstring>

namespace sim::render {

namespace {

struct SurfacePixels {
    unsigned char* data;
    int width, height, stride;
};

// The flush makes pending Cairo drawing reach memory before the bytes are read or written
// directly.
SurfacePixels pixelsOf(cairo_surface_t* target) {
    cairo_surface_flush(target);
    return {cairo_image_surface_get_data(target), cairo_image_surface_get_width(target),
            cairo_image_surface_get_height(target), cairo_image_surface_get_stride(target)};
}

// With x = -3 and width 10 on a 100-pixel surface, left is 0, right is 7 and the width is 7; a
// region wholly outside gets size 0.
PixelRegion clipped(PixelRegion r, int width, int height) {
    const int left = std::max(0, r.x), top = std::max(0, r.y);
    const int right = std::min(width, r.x + std::max(0, r.width));
    const int bottom = std::min(height, r.y + std::max(0, r.height));
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

constexpr std::size_t BytesPerPixel = 4;  // ARGB32

// Needs a clipped region, as rows are read unchecked; stride padding is left out, so 10 x 2 pixels
// always take 80 bytes.
std::vector<unsigned char> copyOut(const SurfacePixels& s, PixelRegion r) {
    const std::size_t row = static_cast<std::size_t>(r.width) * BytesPerPixel;
    std::vector<unsigned char> out(row * static_cast<std::size_t>(r.height));
    for (int y = 0; y < r.height; ++y)
        std::memcpy(out.data() + row * static_cast<std::size_t>(y),
                    s.data + static_cast<std::ptrdiff_t>(r.y + y) * s.stride + static_cast<std::ptrdiff_t>(r.x) * 4,
                    row);
    return out;
}

bool sameAs(const SurfacePixels& s, PixelRegion r, const std::vector<unsigned char>& kept) {
    const std::size_t row = static_cast<std::size_t>(r.width) * BytesPerPixel;
    for (int y = 0; y < r.height; ++y)
        if (std::memcmp(kept.data() + row * static_cast<std::size_t>(y),
                        s.data + static_cast<std::ptrdiff_t>(r.y + y) * s.stride + static_cast<std::ptrdiff_t>(r.x) * 4,
                        row) != 0)
            return false;
    return true;
}

// Cairo does not see these direct writes, so the changed rectangle must be marked dirty.
void copyIn(cairo_surface_t* target, const SurfacePixels& s, PixelRegion r, const std::vector<unsigned char>& kept) {
    const std::size_t row = static_cast<std::size_t>(r.width) * BytesPerPixel;
    for (int y = 0; y < r.height; ++y)
        std::memcpy(s.data + static_cast<std::ptrdiff_t>(r.y + y) * s.stride + static_cast<std::ptrdiff_t>(r.x) * 4,
                    kept.data() + row * static_cast<std::size_t>(y), row);
    cairo_surface_mark_dirty_rectangle(target, r.x, r.y, r.width, r.height);
}

}  // namespace

void PaintMemo::paint(cairo_surface_t* target, const std::string& key, const std::function<PixelRegion()>& region,
                      const std::function<void()>& paint) {
    // Held while the callbacks run, so neither may call back into this memo: the mutex is not
    // recursive.
    const std::lock_guard lock(guard_);
    SurfacePixels pixels = pixelsOf(target);
    if (pixels.data == nullptr || cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32) {
        paint();
        return;
    }
    auto found = index_.find(key);
    if (found != index_.end() &&
        (found->second->surfaceWidth != pixels.width || found->second->surfaceHeight != pixels.height)) {
        // The region was clipped to the old size and may not fit the new one, so the whole entry
        // goes.
        for (const Variant& v : found->second->variants) bytes_ -= v.before.size() + v.after.size();
        entries_.erase(found->second);
        index_.erase(found);
        found = index_.end();
    }
    if (found == index_.end()) {
        entries_.push_front({key, clipped(region(), pixels.width, pixels.height), pixels.width, pixels.height, {}});
        found = index_.emplace(key, entries_.begin()).first;
    } else {
        // Splicing moves the node without invalidating the iterator held in the index.
        entries_.splice(entries_.begin(), entries_, found->second);
    }
    Entry& entry = entries_.front();
    const PixelRegion r = entry.region;
    if (r.width == 0 || r.height == 0) {
        paint();
        return;
    }
    for (auto v = entry.variants.begin(); v != entry.variants.end(); ++v) {
        if (!sameAs(pixels, r, v->before)) continue;
        copyIn(target, pixels, r, v->after);
        entry.variants.splice(entry.variants.begin(), entry.variants, v);
        return;
    }
    Variant made;
    made.before = copyOut(pixels, r);
    paint();
    // Fetched again for its flush, so that the new drawing is in memory before it is copied.
    pixels = pixelsOf(target);
    made.after = copyOut(pixels, r);
    bytes_ += made.before.size() + made.after.size();
    entry.variants.push_front(std::move(made));
    if (entry.variants.size() > VariantsPerKey) {
        bytes_ -= entry.variants.back().before.size() + entry.variants.back().after.size();
        entry.variants.pop_back();
    }
    trim();
}

void PaintMemo::trim() {
    // The entry just used stays, even when it alone is over the budget.
    while (bytes_ > budget_ && entries_.size() > 1) {
        const Entry& oldest = entries_.back();
        for (const Variant& v : oldest.variants) bytes_ -= v.before.size() + v.after.size();
        // Must precede pop_back, which destroys the key referred to here.
        index_.erase(oldest.key);
        entries_.pop_back();
    }
}

void PaintMemo::clear() {
    const std::lock_guard lock(guard_);
    entries_.clear();
    index_.clear();
    bytes_ = 0;
}

std::size_t PaintMemo::bytesKept() const {
    const std::lock_guard lock(guard_);
    return bytes_;
}

}  // namespace sim::render
