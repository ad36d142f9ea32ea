// Animated GIF recordings of the renderer's pictures (giflib underneath).
//
// GifWriter takes pictures one after another, each with the game time it
// shows, and writes a looping animation. Each frame after the first holds
// only the rectangle that changed since the picture before it, with the
// pixels that stayed the same left transparent, so an open menu whose
// cursor moves costs a few hundred bytes a frame. Every frame has its own
// palette made from the colours it holds: a frame of at most 255 colours is
// kept exactly; one of more (the backdrop's gradients, a rainbow) is cut
// down by median cut, which follows the colours the frame has the most of,
// so gradients keep steps of a level or two and flat colours do not band.
//
// Recorder picks the frames of a running simulated game to record: every
// Nth frame, or one frame each time a fixed interval of game time has
// passed. It is what `menu-sim SCENARIO --record FILE.gif` installs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "render/render.h"

namespace sim {
class Host;
}

namespace sim::render {

class GifWriter {
public:
    GifWriter();
    ~GifWriter();  // closes the file if close() was not called (the last frame is lost)
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;

    // Creates the file. Returns an error message, empty on success.
    std::string open(const std::string& path);
    // Adds the picture shown from game time `timeMs` on (times rise). The
    // first picture gives the animation its size; one of another size after
    // it is an error.
    std::string add(const Image& picture, std::uint64_t timeMs);
    // Writes the last picture, shown for `lastMs`, and ends the file.
    std::string close(std::uint32_t lastMs);
    int framesWritten() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

struct RecordPace {
    int everyNthFrame = 0;  // when above 0: frames 1, 1+N, 1+2N, ...
    int framesPerSecond = 25;  // otherwise: the first frame at or after each 1/fps of game time
};

class Recorder {
public:
    // Opens `path` and, from the next frame `host` runs on, records its
    // screen after the frames the pace picks (through Host::afterFrame).
    std::string start(Host& host, const std::string& path, RecordPace pace);
    // Ends the file; the first error since start() (a frame that could not
    // be written stops the recording), empty when all was written.
    std::string finish();
    int framesWritten() const { return writer_.framesWritten(); }

private:
    void frameRan(const Host& host);

    GifWriter writer_;
    RecordPace pace_;
    Image picture_;
    std::string error_;
    std::uint64_t nextTime_ = 0;  // fixed rate: the game time of the next picture
    std::uint64_t framesSeen_ = 0;
    Host* host_ = nullptr;
};

}  // namespace sim::render
