/*
 * Works out, while compiling, which parameters and results of each native are handles, by parsing
 * the signature text of the native table, and counts at run time the calls that name something
 * deleted. Table holds the details for each native, and NativeHandleFlags condenses them into the
 * bits the host tests around a call. noteHandleUse must run before the handler, so that a deleting
 * call is not judged by the state it leaves; noteHandedOut needs the final answer. Both work on
 * the world's handleUse.
 */
#include "core/handle_checks.h"

#include <array>
#include <string_view>

#include "core/call.h"
#include "core/host.h"
#include "world/world.h"

namespace sim {

namespace {
// The signatures as the native table writes them, e.g. "void(Entity entity, bool toggle)".
constexpr std::string_view Signatures[] = {
#define SIM_NATIVE_SIGNATURE(name, hash, signature) #signature,
    VEXLOR_NATIVES(SIM_NATIVE_SIGNATURE)
#undef SIM_NATIVE_SIGNATURE
};
// Signatures and NativeTable are read with the same index, so their lengths must agree.
static_assert(std::size(Signatures) == NativeCount);

constexpr std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Matches the whole type word, so the star must be joined to it: "Ped*" is an EntityRef, while an
// int or a bool gives None.
constexpr HandleParam kindOfType(std::string_view type) {
    if (type == "Entity" || type == "Ped" || type == "Vehicle" || type == "Object") return HandleParam::Entity;
    if (type == "Entity*" || type == "Ped*" || type == "Vehicle*" || type == "Object*") return HandleParam::EntityRef;
    if (type == "Cam") return HandleParam::Cam;
    return HandleParam::None;
}

struct Params {
    std::array<HandleParam, MaxNativeParams> kinds{};
    bool any = false;
    bool entityResult = false;  // the result is an entity handle
    int answerParam = -1;       // an out-parameter the game writes an entity into, or -1
};

// Read at compile time: a call of a native without a handle parameter costs
// the host one table look-up (namesHandle).
constexpr std::array<Params, NativeCount> readTable() {
    // A native skipped below keeps the defaults, so its flags stay 0.
    std::array<Params, NativeCount> table{};
    for (std::size_t n = 0; n < NativeCount; ++n) {
        const std::string_view name = NativeTable[n].name;
        // The existence tests are how a stale handle is found out.
        if (name == "DOES_ENTITY_EXIST" || name == "DOES_CAM_EXIST") continue;
        // For "void(Entity entity, bool toggle)" the result is "void", the list becomes "Entity
        // entity, bool toggle", and the kinds come out as Entity, None.
        std::string_view list = Signatures[n];
        const std::string_view result = trimmed(list.substr(0, list.find('(')));
        table[n].entityResult = kindOfType(result) == HandleParam::Entity;
        list = list.substr(list.find('(') + 1);
        list = list.substr(0, list.rfind(')'));
        for (int param = 0; !list.empty(); ++param) {
            const std::size_t comma = list.find(',');
            const std::string_view one = trimmed(list.substr(0, comma));
            const std::string_view type = one.substr(0, one.find(' '));
            const HandleParam kind = kindOfType(type);
            table[n].kinds[static_cast<std::size_t>(param)] = kind;
            table[n].any = table[n].any || kind != HandleParam::None;
            // A getter writes its answer into its entity out-parameter; the
            // others (DELETE_ENTITY, SET_*_AS_NO_LONGER_NEEDED) take one.
            if (kind == HandleParam::EntityRef && name.substr(0, 4) == "GET_") table[n].answerParam = param;
            // The last parameter has no comma: npos + 1 wraps to 0 and would leave the list as it
            // was.
            if (comma == std::string_view::npos) break;
            list.remove_prefix(comma + 1);
        }
    }
    return table;
}

constexpr std::array<Params, NativeCount> Table = readTable();

constexpr std::array<std::uint8_t, NativeCount> readHandleFlags() {
    std::array<std::uint8_t, NativeCount> flags{};
    for (std::size_t n = 0; n < NativeCount; ++n) {
        if (Table[n].any) flags[n] |= NamesHandle;
        if (Table[n].entityResult || Table[n].answerParam >= 0) flags[n] |= HandsOutEntity;
    }
    return flags;
}

// Handle 0 names nothing. A destroyed camera keeps its record with exists unset; a number without
// a record is not counted.
bool deletedByPlugin(const World& w, HandleParam kind, int handle) {
    if (handle == 0) return false;
    if (kind == HandleParam::Cam) {
        const auto it = w.cameras.cams.find(handle);
        return it != w.cameras.cams.end() && !it->second.exists;
    }
    return w.handleUse.entityDeletedByPlugin(handle);
}
}  // namespace

constinit const std::array<std::uint8_t, NativeCount> NativeHandleFlags = readHandleFlags();


// Neither index is checked: param must lie below MaxNativeParams, and one past the native's own
// parameters gives None.
HandleParam handleParam(NativeId id, int param) {
    return Table[static_cast<std::size_t>(id)].kinds[static_cast<std::size_t>(param)];
}

// Counts a call once at most: it stops at the first deleted handle, even if a second follows. The
// count goes on after the list of first calls is full.
void noteHandleUse(const Call& c) {
    const Params& p = Table[static_cast<std::size_t>(c.id)];
    if (!p.any) return;
    for (int n = 0; n < c.info.paramCount; ++n) {
        const HandleParam kind = p.kinds[static_cast<std::size_t>(n)];
        if (kind == HandleParam::None) continue;
        const int handle = kind == HandleParam::EntityRef ? *c.intRef(n) : c.i(n);
        if (!deletedByPlugin(c.world, kind, handle)) continue;
        HandleUse& use = c.world.handleUse;
        ++use.callsOnDeleted;
        if (use.first.size() < HandleUse::Kept) use.first.push_back(StaleHandleCall{c.host.frame(), c.id, handle});
        return;
    }
}

void noteHandedOut(const Call& c) {
    const Params& p = Table[static_cast<std::size_t>(c.id)];
    HandleUse& use = c.world.handleUse;
    // The handle is the low 32 bits of the result word, read as signed: 0xFFFFFFFF becomes -1.
    if (p.entityResult) use.entityHandedOut(static_cast<std::int32_t>(static_cast<std::uint32_t>(c.result[0])));
    if (p.answerParam >= 0) use.entityHandedOut(*c.intRef(p.answerParam));
}

}  // namespace sim
