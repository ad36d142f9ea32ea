// Typed wrappers for every native of the list in native_list.h.
//
// Each native is a constant function object whose call operator has exactly
// the game's parameter types, so what is pushed for each argument (an int's
// low 32 bits or a float's bit pattern) always matches what the game reads,
// whatever literal the caller writes.
#pragma once

#include "host/invoke.h"
#include "host/native_list.h"

template <std::uint64_t H, typename Signature>
struct Native;

template <std::uint64_t H, typename R, typename... Params>
struct Native<H, R(Params...)> {
    static constexpr std::uint64_t hash = H;
    R operator()(Params... args) const { return invokeNative<R>(H, args...); }
};

#define VEXLOR_DECLARE_NATIVE(name, hash, signature) inline constexpr Native<hash, signature> name{};
VEXLOR_NATIVES(VEXLOR_DECLARE_NATIVE)
#undef VEXLOR_DECLARE_NATIVE
