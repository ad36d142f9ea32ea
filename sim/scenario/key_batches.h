// The keys a person sends between two frames, kept in batches of one frame
// each, as the preview and the page send them to the game: a release whose
// press has not reached the game yet waits a frame, so a press and its
// release within one frame reach the game over two frames, as a keyboard's
// would at any frame rate.
#pragma once

#include <deque>
#include <vector>

#include "core/host.h"

namespace sim {

class KeyBatches {
public:
    // Adds a message to the last batch, or to a new one after it when it
    // releases a key whose press waits in the last batch.
    void add(const KeyMessage& m);
    // The next frame's messages, taken out (none when nothing waits).
    std::vector<KeyMessage> takeNext();
    void clear() { batches_.clear(); }

private:
    std::deque<std::vector<KeyMessage>> batches_;
};

}  // namespace sim
