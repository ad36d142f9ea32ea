// A description of every native of native_list.h that code outside the
// plug-in reads: its name, hash, parameter kinds and result kind. The
// simulated host decodes, checks and records calls from it; traces name
// natives from it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "host/native_list.h"

// One kind for each C++ parameter type that argKind accepts. Handle aliases of int come out as Int
// and pointers to them as IntRef, so a reader of the table can't tell an Entity from a plain
// number. Int is the zero value, which is also what unused parameter slots hold.
enum class ArgKind : std::uint8_t { Int, Unsigned, Bool, Float, Text, IntRef, UnsignedRef, FloatRef };
// Void means that there is no result to read. Vector stands for a Vector3, the one kind wider than
// four bytes.
enum class ResultKind : std::uint8_t { Void, Int, Unsigned, Bool, Float, Vector };

// Fixed capacity of every params array. The longest signature in the list, APPLY_FORCE_TO_ENTITY,
// takes 14, so two slots are still spare.
inline constexpr std::size_t MaxNativeParams = 16;

// One row of NativeTable, built at compile time. The name views a string literal, which lives as
// long as the program, so rows can be copied freely.
struct NativeInfo {
    std::string_view name;
    std::uint64_t hash;
    ResultKind result;
    // The number of valid entries in params. Slots from this index on are zero and look like
    // ArgKind::Int, so a reader must stop here: for a native without parameters, such as
    // PLAYER_ID, this is 0 and all 16 slots read as Int.
    std::uint8_t paramCount;
    std::array<ArgKind, MaxNativeParams> params;
};

// Numbers the natives by their place in the list: ADD_EXPLOSION is 0, ADD_TEXT_COMPONENT_FLOAT is
// 1. The values index NativeTable, which is expanded from the same list in the same order.
// Inserting a line shifts the ids after it, so a stored number holds only for an unchanged list.
enum class NativeId : std::uint16_t {
#define VEXLOR_NATIVE_ID(name, hash, signature) name,
    VEXLOR_NATIVES(VEXLOR_NATIVE_ID)
#undef VEXLOR_NATIVE_ID
    Count
};

// Count stands after the last expanded name, so its value equals the number of list lines and
// grows with them.
inline constexpr std::size_t NativeCount = static_cast<std::size_t>(NativeId::Count);

namespace nativeinfo_detail {
// Maps a parameter type to its kind at compile time. The tests compare exact types, so const char*
// becomes Text, but a char* would match no branch and end in the static_assert.
template <typename T>
constexpr ArgKind argKind() {
    if constexpr (std::is_same_v<T, bool>) return ArgKind::Bool;
    else if constexpr (std::is_same_v<T, float>) return ArgKind::Float;
    else if constexpr (std::is_same_v<T, const char*>) return ArgKind::Text;
    else if constexpr (std::is_same_v<T, float*>) return ArgKind::FloatRef;
    else if constexpr (std::is_same_v<T, int*>) return ArgKind::IntRef;
    else if constexpr (std::is_same_v<T, Hash*>) return ArgKind::UnsignedRef;
    else if constexpr (std::is_same_v<T, Hash>) return ArgKind::Unsigned;
    else {
        // Depends on T and sits in the last branch, so it fires only when a signature brings in a
        // type that no earlier branch took; the build then stops instead of recording a wrong
        // kind.
        static_assert(std::is_same_v<T, int>, "unsupported native parameter type");
        return ArgKind::Int;
    }
}

// The counterpart of argKind for results. It accepts void and Vector3, which are no parameter
// types here, and refuses pointers, so a native returning text would need a new kind and a branch
// first.
template <typename R>
constexpr ResultKind resultKind() {
    if constexpr (std::is_void_v<R>) return ResultKind::Void;
    else if constexpr (std::is_same_v<R, bool>) return ResultKind::Bool;
    else if constexpr (std::is_same_v<R, float>) return ResultKind::Float;
    else if constexpr (std::is_same_v<R, Vector3>) return ResultKind::Vector;
    else if constexpr (std::is_same_v<R, Hash>) return ResultKind::Unsigned;
    else {
        // As in argKind, only an unlisted type gets here and fails; handle results such as
        // CREATE_CAM's Cam pass as int.
        static_assert(std::is_same_v<R, int>, "unsupported native result type");
        return ResultKind::Int;
    }
}

// Declared but not defined: only the specialisation for function types has a body, so a list line
// whose third entry is not a signature like void(int value) fails to compile.
template <typename Signature>
struct Describe;

// Takes a signature apart into its result and parameter types. Parameter names are not part of a
// function type, so those in the list serve only the reader.
template <typename R, typename... Params>
struct Describe<R(Params...)> {
    // Reports an overlong signature with a clear message, before its kinds would overflow the
    // array in make.
    static_assert(sizeof...(Params) <= MaxNativeParams, "raise MaxNativeParams");
    // Builds the row for one native. The name and hash come in as arguments because the signature
    // type carries neither.
    static constexpr NativeInfo make(std::string_view name, std::uint64_t hash) {
        // The pack expands in declaration order, so params[i] describes the i-th argument pushed.
        // For DOES_CAM_EXIST, bool(Cam cam), this gives result Bool, paramCount 1 and params[0]
        // Int, with the other 15 slots zero-filled.
        return NativeInfo{name, hash, resultKind<R>(), static_cast<std::uint8_t>(sizeof...(Params)),
                          std::array<ArgKind, MaxNativeParams>{argKind<Params>()...}};
    }
};

// Compares each pair of rows once, and is constexpr so that the static_assert below can run it
// during compilation. A table of no or one row counts as distinct.
constexpr bool hashesDistinct(const NativeInfo* table, std::size_t n) {
    // Starting j at i + 1 keeps a row from being compared with itself, which would report a
    // duplicate at once. Three rows need the pairs 0-1, 0-2 and 1-2.
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (table[i].hash == table[j].hash) return false;
    return true;
}
}  // namespace nativeinfo_detail

// The rows stand in NativeId order because both are expanded from VEXLOR_NATIVES. #name turns the
// identifier into its text, so the recorded name can't drift from the wrapper's.
inline constexpr std::array<NativeInfo, NativeCount> NativeTable{{
#define VEXLOR_NATIVE_INFO(name, hash, signature) nativeinfo_detail::Describe<signature>::make(#name, hash),
    VEXLOR_NATIVES(VEXLOR_NATIVE_INFO)
#undef VEXLOR_NATIVE_INFO
}};

// Two lines with the same name already fail to compile (the wrapper and the
// id would be defined twice); two lines with the same hash fail here.
static_assert(nativeinfo_detail::hashesDistinct(NativeTable.data(), NativeTable.size()),
              "two natives share a hash");

// Plain array indexing without a range check: id must be one of the listed natives, as Count lies
// one past the last row. The reference stays valid for the whole program.
constexpr const NativeInfo& nativeInfo(NativeId id) { return NativeTable[static_cast<std::size_t>(id)]; }
