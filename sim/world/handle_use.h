// What the plug-in did with handles it deleted itself: the count of native
// calls that name an entity after a DELETE_ENTITY the game carried out, or a
// scripted camera after DESTROY_CAM, the first of them for reports, and the
// entity handles the plug-in deleted and has not been handed again. The
// checks of each call that fill it are the host's (core/handle_checks.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "host/native_info.h"

namespace sim {

struct StaleHandleCall {
    std::uint32_t frame = 0;
    NativeId id{};
    int handle = 0;
};

struct HandleUse {
    static constexpr std::size_t Kept = 16;
    int callsOnDeleted = 0;              // every such call since the host started
    std::vector<StaleHandleCall> first;  // the first Kept of them, for reports

    // Entity handles the plug-in deleted and has not been handed again.
    void entityDeleted(int handle);
    void entityHandedOut(int handle);
    bool entityDeletedByPlugin(int handle) const;
    // Runs of consecutive handles kept (what the record costs).
    std::size_t deletedRuns() const { return deleted_.size(); }

private:
    // The handles as runs, first -> last: the game hands its
    // handles out in order and the plug-in deletes its spawns oldest first,
    // so a long life of deletes joins into a few runs, where a bit for every
    // handle ever handed out grew with every spawn.
    std::map<int, int> deleted_;
};

}  // namespace sim
