// Lookups shared by the world's tables of handed-out handles (entities,
// scripted cameras, looped effects). A handle is never reused: a destroyed
// thing stays in its table with `exists` false, so a stale handle is
// recognised as stale rather than naming something new.
#pragma once

#include <map>

namespace sim {

// The live thing a handle names, or null for an unknown or destroyed handle.
template <typename Thing>
Thing* findLive(std::map<int, Thing>& table, int handle) {
    auto it = table.find(handle);
    return it == table.end() || !it->second.exists ? nullptr : &it->second;
}

template <typename Thing>
const Thing* findLive(const std::map<int, Thing>& table, int handle) {
    auto it = table.find(handle);
    return it == table.end() || !it->second.exists ? nullptr : &it->second;
}

template <typename Thing>
int countLive(const std::map<int, Thing>& table) {
    int n = 0;
    for (const auto& entry : table)
        if (entry.second.exists) ++n;
    return n;
}

}  // namespace sim
