// Native calls that name a handle the plug-in itself deleted: an entity
// after a DELETE_ENTITY the game carried out, a scripted camera after
// DESTROY_CAM. Each is a use after delete; in the game the handle may by
// then name whatever took its place. Asking DOES_ENTITY_EXIST or
// DOES_CAM_EXIST is not counted: that is how the plug-in learns that a
// handle went stale. Handles the game or a scenario removed are not counted
// either: the plug-in cannot know of those before it asks.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "host/native_info.h"

namespace sim {

struct Call;

struct StaleHandleCall {
    std::uint32_t frame = 0;
    NativeId id{};
    int handle = 0;
};

struct HandleUse {
    static constexpr std::size_t Kept = 16;
    int callsOnDeleted = 0;              // every such call since the host started
    std::vector<StaleHandleCall> first;  // the first Kept of them, for reports
};

// Which parameters of a native name a handle, read from the native table's
// parameter types (Entity, Ped, Vehicle, Object; Entity*, Object*; Cam).
enum class HandleParam : std::uint8_t { None, Entity, EntityRef, Cam };
HandleParam handleParam(NativeId id, int param);

// Per native: whether any parameter names a handle. The host asks it before
// noteHandleUse, so that the other natives cost it one look-up.
extern const std::array<bool, NativeCount> NativeNamesHandle;
inline bool namesHandle(NativeId id) { return NativeNamesHandle[static_cast<std::size_t>(id)]; }

// Counts the call in HandleUse when one of its handles names something the
// plug-in deleted. The host calls it, for the natives namesHandle picks,
// before the native's handler runs.
void noteHandleUse(const Call& c);

}  // namespace sim
