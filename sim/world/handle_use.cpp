#include "world/handle_use.h"

#include <iterator>

namespace sim {

namespace {
// The run that holds the handle, or end().
template <typename Runs>
auto runOf(Runs& runs, int handle) {
    auto after = runs.upper_bound(handle);
    if (after == runs.begin()) return runs.end();
    const auto run = std::prev(after);
    return handle <= run->second ? run : runs.end();
}
}  // namespace

void HandleUse::entityDeleted(int handle) {
    if (handle <= 0 || runOf(deleted_, handle) != deleted_.end()) return;
    int last = handle;
    // The run that starts right after it joins it; so does the one that ends right before it.
    if (const auto after = handle < INT32_MAX ? deleted_.find(handle + 1) : deleted_.end(); after != deleted_.end()) {
        last = after->second;
        deleted_.erase(after);
    }
    if (const auto before = runOf(deleted_, handle - 1); before != deleted_.end()) {
        before->second = last;
        return;
    }
    deleted_[handle] = last;
}

void HandleUse::entityHandedOut(int handle) {
    if (handle <= 0) return;
    const auto run = runOf(deleted_, handle);
    if (run == deleted_.end()) return;
    // The run is split round the handle.
    const int first = run->first, last = run->second;
    deleted_.erase(run);
    if (first < handle) deleted_[first] = handle - 1;
    if (handle < last) deleted_[handle + 1] = last;
}

bool HandleUse::entityDeletedByPlugin(int handle) const {
    return handle > 0 && runOf(deleted_, handle) != deleted_.end();
}

}  // namespace sim
