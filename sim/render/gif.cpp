/*
 * Turns rendered pictures into GIF frames and writes them through giflib. Each added picture is
 * compared with the previous one, reduced to a rectangle of palette indices and held back, because
 * its duration is known only when the next picture or the close arrives. The writer's state
 * therefore carries both the last picture and one frame not yet written. The recorder sits on top:
 * it hooks itself into the host, picks frames by its pace, renders them and passes them on until
 * an error or the finish.
 */
#include "render/gif.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <unordered_map>

#include "core/host.h"
#include "scenario/output_file.h"

namespace sim::render {

namespace {

// --- Palettes ------------------------------------------------------------------

constexpr std::size_t MaxColours = 255;  // index 255 (or the one after the last colour) is transparent
// Rounds of refine run on a palette after medianCut has made it.
constexpr int Refinements = 2;

struct Counted {
    std::uint32_t rgb;
    std::uint32_t count;
};

// Channel 0 is the top one of the three bytes: for 0x112233, c = 1 shifts by 8 and gives 0x22.
int channel(std::uint32_t rgb, int c) { return static_cast<int>((rgb >> (16 - 8 * c)) & 0xFF); }

// A box of median cut: a run of the colour list, with what splitting it is worth.
struct Box {
    std::size_t begin, end;
    double error = 0;     // count-weighted squared distance of its colours from their mean
    int widest = 0;       // the channel along which its colours vary most
    std::uint32_t mean = 0;
};

// Gathers weighted sums in one pass and gets the spread as the sum of squares minus total times
// mean squared. Values 0 (count 1) and 4 (count 3) have mean 3 and spread 48 - 36 = 12. The range
// must not be empty, or the mean divides by zero.
Box measure(const std::vector<Counted>& colours, std::size_t begin, std::size_t end) {
    Box box{begin, end};
    double total = 0;
    std::array<double, 3> sum{}, squares{};
    for (std::size_t n = begin; n < end; ++n) {
        const double w = colours[n].count;
        total += w;
        for (int c = 0; c < 3; ++c) {
            const double v = channel(colours[n].rgb, c);
            sum[c] += w * v;
            squares[c] += w * v * v;
        }
    }
    double widest = -1;
    std::uint32_t mean = 0;
    for (int c = 0; c < 3; ++c) {
        const double m = sum[c] / total;
        const double spread = squares[c] - total * m * m;
        box.error += spread;
        if (spread > widest) {
            widest = spread;
            box.widest = c;
        }
        mean = (mean << 8) | static_cast<std::uint32_t>(std::clamp(static_cast<int>(m + 0.5), 0, 255));
    }
    box.mean = mean;
    // A single colour cannot be split. Rounding could leave it a tiny error, and medianCut would
    // then cut it into one box and an empty one.
    if (end - begin < 2) box.error = 0;
    return box;
}

// At most MaxColours colours standing for `colours`: the box with the most
// error is split at the count-weighted median of its widest channel until
// there are enough boxes; each box gives its mean.
std::vector<std::uint32_t> medianCut(std::vector<Counted> colours) {  // a copy: it is sorted in place
    // Boxes are index ranges into the one list and together cover it without overlap, so sorting
    // inside one box leaves the others valid.
    std::vector<Box> boxes{measure(colours, 0, colours.size())};
    while (boxes.size() < MaxColours) {
        const auto worst = std::max_element(boxes.begin(), boxes.end(),
                                            [](const Box& a, const Box& b) { return a.error < b.error; });
        // No box has any error left, so more boxes would not bring the palette closer.
        if (worst->error <= 0) break;
        // Copied because the first half overwrites this element before the second half, which
        // still needs the old end, is measured.
        const Box box = *worst;
        const int c = box.widest;
        std::sort(colours.begin() + static_cast<std::ptrdiff_t>(box.begin),
                  colours.begin() + static_cast<std::ptrdiff_t>(box.end),
                  [c](const Counted& a, const Counted& b) { return channel(a.rgb, c) < channel(b.rgb, c); });
        double total = 0;
        for (std::size_t n = box.begin; n < box.end; ++n) total += colours[n].count;
        double below = 0;
        std::size_t cut = box.begin + 1;
        // Stopping one short of the end leaves at least one colour on each side. Counts 5, 1, 1, 1
        // cut after the first, since 5 * 2 >= 8; counts 1, 1, 6 never reach half and cut before
        // the last.
        for (std::size_t n = box.begin; n + 1 < box.end; ++n) {
            below += colours[n].count;
            cut = n + 1;
            if (below * 2 >= total) break;
        }
        *worst = measure(colours, box.begin, cut);
        boxes.push_back(measure(colours, cut, box.end));
    }
    std::vector<std::uint32_t> palette;
    for (const Box& box : boxes) palette.push_back(box.mean);
    return palette;
}

// Squared distance, which is enough for comparing. The largest value, 3 * 255 * 255 = 195075, fits
// an int easily.
int distance(std::uint32_t a, std::uint32_t b) {
    int d = 0;
    for (int c = 0; c < 3; ++c) {
        const int e = channel(a, c) - channel(b, c);
        d += e * e;
    }
    return d;
}

// Linear search that ends early on an exact match; on a tie the lower index wins. The palette must
// hold at least one colour.
std::uint32_t nearest(const std::vector<std::uint32_t>& palette, std::uint32_t rgb) {
    std::uint32_t best = 0;
    int bestDistance = distance(rgb, palette[0]);
    for (std::uint32_t n = 1; n < palette.size() && bestDistance > 0; ++n)
        if (const int d = distance(rgb, palette[n]); d < bestDistance) {
            best = n;
            bestDistance = d;
        }
    return best;
}

// Moves each palette colour to the mean of the colours nearest to it (a
// round of k-means), which median cut's straight cuts leave off.
void refine(std::vector<std::uint32_t>& palette, const std::vector<Counted>& colours) {
    // For each palette entry, three count-weighted channel sums and then the total count. The
    // palette is changed only after all colours are assigned, so every assignment sees the same
    // old entries.
    std::vector<std::array<double, 4>> sums(palette.size());
    for (const Counted& c : colours) {
        std::array<double, 4>& s = sums[nearest(palette, c.rgb)];
        for (int k = 0; k < 3; ++k) s[k] += static_cast<double>(c.count) * channel(c.rgb, k);
        s[3] += c.count;
    }
    for (std::size_t n = 0; n < palette.size(); ++n) {
        // An entry that no colour is nearest to keeps its value, as its mean would divide by zero.
        if (sums[n][3] == 0) continue;
        std::uint32_t mean = 0;
        for (int k = 0; k < 3; ++k)
            mean = (mean << 8) | static_cast<std::uint32_t>(std::clamp(static_cast<int>(sums[n][k] / sums[n][3] + 0.5), 0, 255));
        palette[n] = mean;
    }
}

// --- Frames ----------------------------------------------------------------------

struct Rect {
    // The default 1x1 is what an unchanged picture is written as, since changedRect leaves the
    // rectangle alone in that case.
    int x = 0, y = 0, width = 1, height = 1;
};

// One frame ready to write: its rectangle's pixels as palette indices.
struct Encoded {
    Rect rect;
    std::vector<GifColorType> palette;  // a power of two long, the transparent entry included
    int transparent = 0;
    std::vector<GifPixelType> indices;
    std::uint64_t timeMs = 0;
};

// The rectangle holding every pixel of `now` that differs from `before`;
// null-sized (1x1 at the corner, all transparent) when none does.
bool changedRect(const Image& before, const Image& now, Rect& rect) {
    // The bounds start inside out, so the first differing row sets all of them and a bottom still
    // at -1 means nothing differed.
    int left = now.width, right = -1, top = now.height, bottom = -1;
    for (int y = 0; y < now.height; ++y) {
        const std::uint32_t* a = &before.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(now.width)];
        const std::uint32_t* b = &now.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(now.width)];
        // Besides saving time, this guarantees a differing pixel in the row, without which the two
        // scans below would run past its ends.
        if (std::memcmp(a, b, static_cast<std::size_t>(now.width) * 4) == 0) continue;
        top = std::min(top, y);
        bottom = y;
        int x = 0;
        while (a[x] == b[x]) ++x;
        left = std::min(left, x);
        x = now.width - 1;
        while (a[x] == b[x]) --x;
        right = std::max(right, x);
    }
    if (bottom < 0) return false;
    // Both bounds are inclusive, hence the + 1: changes in columns 3 to 7 of row 2 alone give {3,
    // 2, 5, 1}.
    rect = {left, top, right - left + 1, bottom - top + 1};
    return true;
}

// Finds the changed rectangle, counts the colours of its changed pixels, builds a palette, then
// maps those pixels to indices. A null `before` means a first frame, which covers the whole
// picture with no pixel transparent.
Encoded encode(const Image& picture, const Image* before, std::uint64_t timeMs) {
    Encoded e;
    e.timeMs = timeMs;
    bool any = true;
    if (before == nullptr)
        e.rect = {0, 0, picture.width, picture.height};
    else
        any = changedRect(*before, picture, e.rect);
    // Compares the source pictures, not the reduced colours on show, so a pixel whose colour was
    // approximated stays as drawn until its source changes.
    const auto kept = [&](int x, int y) {
        const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                               static_cast<std::size_t>(x);
        return before != nullptr && before->pixels[at] == picture.pixels[at];
    };
    const auto rgbAt = [&](int x, int y) {
        return picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                              static_cast<std::size_t>(x)] &
               0xFFFFFFu;
    };

    // Pixels that stay the same are not counted, so they use up no palette entries. With nothing
    // changed the map stays empty and the palette holds just the transparent entry and padding.
    std::unordered_map<std::uint32_t, std::uint32_t> counts;  // colour: pixels, later: its index
    if (any)
        for (int y = e.rect.y; y < e.rect.y + e.rect.height; ++y)
            for (int x = e.rect.x; x < e.rect.x + e.rect.width; ++x)
                if (!kept(x, y)) ++counts[rgbAt(x, y)];
    std::vector<std::uint32_t> colours;
    if (counts.size() <= MaxColours) {
        // Few enough colours to keep exactly: each count is replaced by the colour's place in the
        // palette.
        for (auto& [rgb, index] : counts) {
            index = static_cast<std::uint32_t>(colours.size());
            colours.push_back(rgb);
        }
    } else {
        std::vector<Counted> counted;
        counted.reserve(counts.size());
        for (const auto& [rgb, count] : counts) counted.push_back({rgb, count});
        // medianCut sorts its own copy, and refine still needs the counts here. The indices are
        // looked up last, once the palette has stopped moving.
        colours = medianCut(counted);
        for (int round = 0; round < Refinements; ++round) refine(colours, counted);
        for (auto& [rgb, index] : counts) index = nearest(colours, rgb);
    }
    // The transparent index follows the last colour, so it must be counted in the size: 3 colours
    // need 4 entries, 4 colours need 8, and 255 need 256, the most an 8-bit index can reach.
    e.transparent = static_cast<int>(colours.size());
    std::size_t size = 2;
    while (size < colours.size() + 1) size *= 2;
    e.palette.assign(size, GifColorType{0, 0, 0});
    for (std::size_t n = 0; n < colours.size(); ++n)
        e.palette[n] = {static_cast<GifByteType>(channel(colours[n], 0)),
                        static_cast<GifByteType>(channel(colours[n], 1)),
                        static_cast<GifByteType>(channel(colours[n], 2))};
    // Starts all transparent, so the loop below has to fill in changed pixels only.
    e.indices.assign(static_cast<std::size_t>(e.rect.width) * static_cast<std::size_t>(e.rect.height),
                     static_cast<GifPixelType>(e.transparent));
    if (any)
        for (int y = 0; y < e.rect.height; ++y)
            for (int x = 0; x < e.rect.width; ++x)
                if (!kept(e.rect.x + x, e.rect.y + y))
                    e.indices[static_cast<std::size_t>(y) * static_cast<std::size_t>(e.rect.width) +
                              static_cast<std::size_t>(x)] =
                        static_cast<GifPixelType>(counts[rgbAt(e.rect.x + x, e.rect.y + y)]);
    return e;
}

std::string gifError(const char* what, int code) {
    std::string message = std::string(what) + ": ";
    const char* text = GifErrorString(code);
    message += text != nullptr ? text : "error " + std::to_string(code);
    // errno is meaningful only when a write failed, so other giflib errors leave it out.
    if (code == E_GIF_ERR_WRITE_FAILED && errno != 0) message += std::string(" (") + std::strerror(errno) + ")";
    return message;
}

}  // namespace

// What lies between two calls of the writer. A null file means that no recording is open, and
// havePending is false until the first picture is in.
struct GifWriter::State {
    GifFileType* file = nullptr;
    std::string path;
    int width = 0, height = 0;
    Image previous;      // the last picture added
    bool havePending = false;
    Encoded pending;     // its frame, written when the next picture gives its duration
    std::uint64_t startMs = 0;
    int written = 0;

    std::string begin(int pictureWidth, int pictureHeight);  // the screen's size and the loop, before the first frame

    // Hundredths of a second from the first picture: each frame lasts from
    // its start to the next one's, so rounding never adds up.
    int centiseconds(std::uint64_t timeMs) const { return static_cast<int>((timeMs - startMs + 5) / 10); }

    // Writes one frame in the order GIF requires: the control block with delay and transparency,
    // the image description with its own palette, then the rows. Returns an empty string on
    // success.
    std::string write(const Encoded& e, int delay) {
        GraphicsControlBlock gcb{};
        // The frame stays on screen under the next one, which the transparent pixels rely on to
        // show what was there before.
        gcb.DisposalMode = DISPOSE_DO_NOT;
        gcb.UserInputFlag = false;
        // The file stores the delay in 16 bits, so a longer one is cut to 65535 hundredths, about
        // 655 seconds.
        gcb.DelayTime = std::clamp(delay, 0, 65535);
        gcb.TransparentColor = e.transparent;
        GifByteType extension[4];
        const std::size_t length = EGifGCBToExtension(&gcb, extension);
        if (EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) == GIF_ERROR)
            return gifError("writing a frame", file->Error);
        // giflib accepts only a power of two as the size, which encode sees to. It also keeps its
        // own copy, so the map can be freed whatever the outcome.
        ColorMapObject* map = GifMakeMapObject(static_cast<int>(e.palette.size()), e.palette.data());
        if (map == nullptr) return "writing a frame: no memory for its palette";
        const int put = EGifPutImageDesc(file, e.rect.x, e.rect.y, e.rect.width, e.rect.height, false, map);
        GifFreeMapObject(map);
        if (put == GIF_ERROR) return gifError("writing a frame", file->Error);
        // EGifPutLine takes a writable row, while the frame is const, so each row is copied out
        // first.
        std::vector<GifPixelType> row(static_cast<std::size_t>(e.rect.width));
        for (int y = 0; y < e.rect.height; ++y) {
            std::copy_n(e.indices.begin() + static_cast<std::ptrdiff_t>(y) * e.rect.width, e.rect.width, row.begin());
            if (EGifPutLine(file, row.data(), e.rect.width) == GIF_ERROR)
                return gifError("writing a frame", file->Error);
        }
        ++written;
        return {};
    }
};

GifWriter::GifWriter() : state_(std::make_unique<State>()) {}

GifWriter::~GifWriter() {
    if (state_->file != nullptr) EGifCloseFile(state_->file, nullptr);
}

std::string GifWriter::open(const std::string& path) {
    if (state_->file != nullptr) return "a recording is open already";
    if (std::string error = makeFolderFor(path); !error.empty()) return error;
    // Opened here rather than by giflib, which would make the file readable by its owner only.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return "cannot open " + path + ": " + std::strerror(errno);
    int error = 0;
    GifFileType* file = EGifOpenFileHandle(fd, &error);
    // After success the descriptor belongs to giflib, and EGifCloseFile closes it; after a failure
    // it has to be closed here.
    if (file == nullptr) {
        ::close(fd);
        return gifError(("cannot open " + path).c_str(), error);
    }
    *state_ = State{};
    // Set after the state is replaced, which clears the pending frame, the previous picture and
    // the count of any earlier recording.
    state_->file = file;
    state_->path = path;
    // Asks for the GIF89 header, which the extensions for delay, transparency and looping belong
    // to. It must come before the screen description, which writes the version out.
    EGifSetGifVersion(file, true);
    return {};
}

std::string GifWriter::State::begin(int pictureWidth, int pictureHeight) {
    // GIF stores width and height in 16 bits each, so larger or empty pictures are refused before
    // anything is written.
    if (pictureWidth < 1 || pictureHeight < 1 || pictureWidth > 65535 || pictureHeight > 65535)
        return "cannot record a " + std::to_string(pictureWidth) + "x" + std::to_string(pictureHeight) + " screen";
    width = pictureWidth;
    height = pictureHeight;
    // No global palette is given, as each frame brings its own.
    if (EGifPutScreenDesc(file, width, height, 8, 0, nullptr) == GIF_ERROR)
        return gifError(("writing " + path).c_str(), file->Error);
    // Loop for ever.
    static const GifByteType Application[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType Loop[] = {1, 0, 0};
    if (EGifPutExtensionLeader(file, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(file, sizeof Application, Application) == GIF_ERROR ||
        EGifPutExtensionBlock(file, sizeof Loop, Loop) == GIF_ERROR || EGifPutExtensionTrailer(file) == GIF_ERROR)
        return gifError(("writing " + path).c_str(), file->Error);
    return {};
}

// Writes the frame before this picture, not this one: the new picture supplies the old frame's
// duration and then waits in its place.
std::string GifWriter::add(const Image& picture, std::uint64_t timeMs) {
    State& s = *state_;
    if (s.file == nullptr) return "no recording is open";
    if (!s.havePending) {
        const std::string error = s.begin(picture.width, picture.height);
        if (!error.empty()) return error;
    }
    if (picture.width != s.width || picture.height != s.height)
        return "the screen changed size from " + std::to_string(s.width) + "x" + std::to_string(s.height) + " to " +
               std::to_string(picture.width) + "x" + std::to_string(picture.height) + " while recording";
    // Must be set before any call of centiseconds, which subtracts it. The subtraction is
    // unsigned, so later times must not lie before it.
    if (!s.havePending) s.startMs = timeMs;
    Encoded e = encode(picture, s.havePending ? &s.previous : nullptr, timeMs);
    if (s.havePending) {
        // Both ends are rounded before subtracting. Pictures at 0, 33, 67 and 100 ms fall on 0, 3,
        // 7 and 10, so the delays are 3, 4 and 3 and still add up to 10.
        const std::string error = s.write(s.pending, s.centiseconds(timeMs) - s.centiseconds(s.pending.timeMs));
        if (!error.empty()) return error;
    }
    s.pending = std::move(e);
    s.havePending = true;
    // Replaced after encode has compared against the old one.
    s.previous = picture;
    return {};
}

std::string GifWriter::close(std::uint32_t lastMs) {
    State& s = *state_;
    if (s.file == nullptr) return "no recording is open";
    // Without a frame this is an error, but the file is still closed below.
    std::string error = s.havePending ? std::string() : "no frame ran to record";
    if (s.havePending)
        error = s.write(s.pending, s.centiseconds(s.pending.timeMs + lastMs) - s.centiseconds(s.pending.timeMs));
    int code = 0;
    // Cleared so that a failed close does not report a leftover error from some earlier call.
    errno = 0;
    // An earlier error is kept in preference to one from closing.
    if (EGifCloseFile(s.file, &code) == GIF_ERROR && error.empty()) error = gifError(("writing " + s.path).c_str(), code);
    // Lets open accept a new recording and keeps the destructor from closing the file again.
    s.file = nullptr;
    return error;
}

// Runs one behind the pictures added until close: after three pictures it is 2, and 3 once the
// last is written.
int GifWriter::framesWritten() const { return state_->written; }

// --- Recorder --------------------------------------------------------------------

std::string Recorder::start(Host& host, const std::string& path, RecordPace pace) {
    // The lower limit also keeps frameRan from dividing by zero; at the upper one a frame lasts 10
    // ms, one GIF delay unit. A pace by frame count ignores the rate.
    if (pace.everyNthFrame <= 0 && (pace.framesPerSecond < 1 || pace.framesPerSecond > 100))
        return "the frame rate must be 1 to 100 a second";
    // Opened before any member changes, so a start during a running recording fails and leaves
    // that one undisturbed.
    const std::string error = writer_.open(path);
    if (!error.empty()) return error;
    pace_ = pace;
    host_ = &host;
    framesSeen_ = 0;
    error_.clear();
    // The hook holds `this` and host_ is a plain pointer, so both objects must stay alive and in
    // place until finish.
    host.afterFrame = [this](Host& h) { frameRan(h); };
    return {};
}

void Recorder::frameRan(const Host& host) {
    if (!error_.empty()) return;
    const std::uint64_t shown = lastFrameTime(host);
    // The number of frames before this one, so the first is 0 and is picked by either pace; with N
    // = 3, frames 0, 3 and 6 follow.
    const std::uint64_t seen = framesSeen_++;
    if (pace_.everyNthFrame > 0) {
        if (seen % static_cast<std::uint64_t>(pace_.everyNthFrame) != 0) return;
    } else {
        if (seen != 0 && shown < nextTime_) return;
        const std::uint64_t interval = 1000 / static_cast<std::uint64_t>(pace_.framesPerSecond);
        // Steps from the planned time, not the time shown, so late frames do not slow the rate. At
        // 25 a second, frames every 16 ms are taken at 0, 48 and 80 for targets 0, 40 and 80. The
        // loop below skips targets already missed, so a long gap causes no burst.
        nextTime_ = (seen == 0 ? shown : nextTime_) + interval;
        while (nextTime_ <= shown) nextTime_ += interval;
    }
    renderScreenInto(picture_, host.world.screen, shown);
    // A failure is kept here and makes the check at the top turn away later frames.
    error_ = writer_.add(picture_, shown);
}

std::string Recorder::finish() {
    if (host_ == nullptr) return "no recording was started";
    host_->afterFrame = nullptr;
    // No later picture gives the last frame its duration, so it gets the pace's nominal one: N = 2
    // with 16 ms frames makes 32 ms. Read before host_ is cleared.
    const std::uint32_t last = pace_.everyNthFrame > 0
                                   ? static_cast<std::uint32_t>(pace_.everyNthFrame) * host_->frameMs
                                   : 1000u / static_cast<std::uint32_t>(pace_.framesPerSecond);
    host_ = nullptr;
    // Called even after a failed frame, so the file is closed either way; the earlier error is the
    // one returned.
    const std::string closing = writer_.close(last);
    return error_.empty() ? closing : error_;
}

}  // namespace sim::render
