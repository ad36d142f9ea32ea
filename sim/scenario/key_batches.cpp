/*
 * Queues key messages in the last batch and hands out whole batches from the front, keeping their
 * order.
 */
#include "scenario/key_batches.h"

namespace sim {

void KeyBatches::add(const KeyMessage& m) {
    if (batches_.empty()) batches_.emplace_back();
    // Down, up, down, up of one key makes three batches: down; up and down; up.
    if (m.isUpNow != 0)
        for (const KeyMessage& waiting : batches_.back())
            if (waiting.key == m.key && waiting.isUpNow == 0) {
                batches_.emplace_back();
                break;
            }
    batches_.back().push_back(m);
}

std::vector<KeyMessage> KeyBatches::takeNext() {
    if (batches_.empty()) return {};
    std::vector<KeyMessage> next = std::move(batches_.front());
    batches_.pop_front();
    return next;
}

}  // namespace sim
