// Reading an animated GIF back as the pictures a viewer shows: each frame
// laid over the ones before it (none is disposed), transparent pixels
// leaving what was there.
#pragma once

#include <gif_lib.h>

#include <string>
#include <vector>

#include "render/render.h"

namespace gif_frames {

// read() decodes the whole file with giflib, then paints each frame's rectangle onto one canvas
// kept across the loop and stores a copy of it per frame, so each picture has the full screen
// size. Check Animation::error before using the frames: a bad frame ends the loop with the earlier
// ones still in the list.
struct Shown {
    sim::render::Image picture;
    int delay = 0;  // hundredths of a second
};

struct Animation {
    std::string error;  // empty when the file was read
    int width = 0, height = 0;
    bool loops = false;  // the application block that makes viewers loop
    std::vector<Shown> frames;
};

inline Animation read(const std::string& path) {
    Animation a;
    int code = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &code);
    if (gif == nullptr) {
        a.error = "cannot open " + path;
        return a;
    }
    if (DGifSlurp(gif) != GIF_OK) {
        // Built before the close, which frees gif and the Error in it.
        a.error = std::string("cannot read ") + path + ": " + GifErrorString(gif->Error);
        DGifCloseFile(gif, &code);
        return a;
    }
    a.width = gif->SWidth;
    a.height = gif->SHeight;
    sim::render::Image canvas;
    canvas.width = a.width;
    canvas.height = a.height;
    // Opaque black, as 0xAARRGGBB; pixels no frame paints stay so.
    canvas.pixels.assign(static_cast<std::size_t>(a.width) * static_cast<std::size_t>(a.height), 0xFF000000u);
    for (int n = 0; n < gif->ImageCount; ++n) {
        const SavedImage& image = gif->SavedImages[n];
        for (int e = 0; e < image.ExtensionBlockCount; ++e) {
            const ExtensionBlock& block = image.ExtensionBlocks[e];
            // The length is compared first because Bytes has no terminating zero.
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                std::string(reinterpret_cast<const char*>(block.Bytes), 11) == "NETSCAPE2.0")
                a.loops = true;
        }
        GraphicsControlBlock gcb{};
        // Left at zero, this would make palette index 0 transparent in a frame without a control
        // block.
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif, n, &gcb);
        const GifImageDesc& d = image.ImageDesc;
        // A frame's own palette wins over the file's shared one.
        const ColorMapObject* map = d.ColorMap != nullptr ? d.ColorMap : gif->SColorMap;
        if (map == nullptr || d.Left + d.Width > a.width || d.Top + d.Height > a.height) {
            a.error = "frame " + std::to_string(n) + " has no palette or lies outside the screen";
            // Leaves the loop instead of returning, so that gif is still closed below.
            break;
        }
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                const int index = image.RasterBits[y * d.Width + x];
                // An index past the palette is skipped like a transparent one, keeping the Colors
                // lookup in range.
                if (index == gcb.TransparentColor || index >= map->ColorCount) continue;
                const GifColorType c = map->Colors[index];
                // On a screen 64 wide, the first pixel of a frame at Left 30, Top 20 lands at 20 *
                // 64 + 30 = 1310.
                canvas.pixels[static_cast<std::size_t>(d.Top + y) * static_cast<std::size_t>(a.width) +
                              static_cast<std::size_t>(d.Left + x)] =
                    0xFF000000u | (std::uint32_t{c.Red} << 16) | (std::uint32_t{c.Green} << 8) | c.Blue;
            }
        a.frames.push_back({canvas, gcb.DelayTime});
    }
    DGifCloseFile(gif, &code);
    return a;
}

}  // namespace gif_frames
