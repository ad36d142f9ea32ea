#include "world/handle_use.h"

namespace sim {

void HandleUse::entityDeleted(int handle) {
    if (handle <= 0) return;
    const auto at = static_cast<std::size_t>(handle);
    if (at >= deletedEntities_.size()) deletedEntities_.resize(at + 1024);
    deletedEntities_[at] = true;
}

void HandleUse::entityHandedOut(int handle) {
    const auto at = static_cast<std::size_t>(handle);
    if (handle > 0 && at < deletedEntities_.size()) deletedEntities_[at] = false;
}

bool HandleUse::entityDeletedByPlugin(int handle) const {
    const auto at = static_cast<std::size_t>(handle);
    return handle > 0 && at < deletedEntities_.size() && deletedEntities_[at];
}

}  // namespace sim
