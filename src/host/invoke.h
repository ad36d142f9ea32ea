// invokeNative: the plug-in's one way to call a native.
//
// The hash goes to the host first, then one 64-bit word per argument, then
// the call. Ints, Booleans, handles and hashes fill the low 32 bits (high
// half zero, so -1 is 0xFFFFFFFF); a float is its 32-bit pattern in the low
// half; texts and out-parameters are addresses. The result is read through
// the address the host returns: int, Boolean and float from its first four
// bytes, a Vector3 from its first 24.
//
// Each native call goes straight to the host's three imports, with nothing
// in between: the call sites are the plug-in's hottest code.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "host/native_types.h"
#include "host/script_host.h"

template <typename T>
inline std::uint64_t nativeWord(T value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? 1u : 0u;
    } else if constexpr (std::is_same_v<T, float>) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    } else if constexpr (std::is_pointer_v<T>) {
        return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(value));
    } else {
        static_assert(std::is_integral_v<T> && sizeof(T) == 4, "natives take 32-bit integers");
        return static_cast<std::uint32_t>(value);
    }
}

template <typename R>
inline R nativeResult(const std::uint64_t* words) {
    if constexpr (std::is_void_v<R>) {
        (void)words;
    } else if constexpr (std::is_same_v<R, bool>) {
        std::int32_t v;
        std::memcpy(&v, words, sizeof v);
        return v != 0;
    } else {
        static_assert(sizeof(R) == 4 || std::is_same_v<R, Vector3>, "results are 32-bit values or vectors");
        R v;
        std::memcpy(&v, words, sizeof v);
        return v;
    }
}

template <typename R, typename... Args>
inline R invokeNative(std::uint64_t hash, Args... args) {
    shvNativeInit(hash);
    (shvNativePush64(nativeWord(args)), ...);
    return nativeResult<R>(shvNativeCall());
}
