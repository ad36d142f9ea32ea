// Native calls that name a handle the plug-in itself deleted: an entity
// after a DELETE_ENTITY the game carried out, a scripted camera after
// DESTROY_CAM. Each is a use after delete; in the game the handle may by
// then name whatever took its place (with Entities::handleReuse it does
// here too). Asking DOES_ENTITY_EXIST or DOES_CAM_EXIST is not counted: that
// is how the plug-in learns that a handle went stale. Handles the game or a
// scenario removed are not counted either: the plug-in cannot know of those
// before it asks.
//
// A deleted entity's handle counts until the game hands the same number to
// the plug-in again as an answer (a CREATE_* result, GET_CLOSEST_VEHICLE,
// GET_PLAYER_TARGET_ENTITY's entity, ...): from then on it names the new
// entity that the plug-in was told of.
#pragma once

#include <array>
#include <cstdint>

#include "host/native_info.h"

namespace sim {

struct Call;
// Which parameters of a native name a handle, read from the native table's
// parameter types (Entity, Ped, Vehicle, Object; Entity*, Ped*, Vehicle*, Object*; Cam).
enum class HandleParam : std::uint8_t { None, Entity, EntityRef, Cam };
HandleParam handleParam(NativeId id, int param);

// Per native: whether a parameter names a handle (NamesHandle) and whether
// the game answers with an entity (HandsOutEntity: an entity result, or an
// entity written into the out-parameter of a GET_ native). The host asks
// them around every call, so that the other natives cost it one look-up.
enum HandleFlag : std::uint8_t { NamesHandle = 1, HandsOutEntity = 2 };
extern const std::array<std::uint8_t, NativeCount> NativeHandleFlags;
inline std::uint8_t handleFlags(NativeId id) { return NativeHandleFlags[static_cast<std::size_t>(id)]; }

// Counts the call in HandleUse when one of its handles names something the
// plug-in deleted. The host calls it, for the natives flagged NamesHandle,
// before the native's handler runs.
void noteHandleUse(const Call& c);
// The entities the call's answer names are the plug-in's to use again. The
// host calls it, for the natives flagged HandsOutEntity, after the answer is
// final.
void noteHandedOut(const Call& c);

}  // namespace sim
