// One native call as a simulation handler sees it, and the typed handlers
// the world registers for each native.
//
// A handler is a lambda with the native's own parameters, expanded from the
// native list: it names them, takes each as its C++ type and returns the
// native's result. A handler whose parameter or result kind does not match
// the list does not convert to the native's handler type, so the mistake
// fails to compile. The positional accessors (`i(n)`, `f(n)`, ...) remain for
// code that walks the parameters of any native by their kinds (the handle
// checks); they check the kind at run time.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "host/native_info.h"

namespace sim {

class Host;
struct World;

struct Call {
    Host& host;
    World& world;
    NativeId id;
    const NativeInfo& info;
    const std::uint64_t* words;  // one per parameter, as pushed
    std::uint64_t* result;       // three words the plug-in reads back

    int i(int n) const;
    std::uint32_t u(int n) const;
    bool b(int n) const;
    float f(int n) const;
    const char* s(int n) const;
    int* intRef(int n) const;
    std::uint32_t* unsignedRef(int n) const;
    float* floatRef(int n) const;

    void returnInt(int v) const { result[0] = static_cast<std::uint32_t>(v); }
    void returnUnsigned(std::uint32_t v) const { result[0] = v; }
    void returnBool(bool v) const { result[0] = v ? 1 : 0; }
    void returnFloat(float v) const {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        result[0] = bits;
    }
    void returnVector(float x, float y, float z) const {
        const float v[3] = {x, y, z};
        for (int k = 0; k < 3; ++k) {
            std::uint32_t bits;
            std::memcpy(&bits, &v[k], sizeof bits);
            result[k] = bits;
        }
    }

    // Ends the scenario with a message naming this native. It leaves the
    // handler at once (by CallFailed, which the host catches around every
    // handler); the plug-in gets an empty answer.
    [[noreturn]] void fail(const std::string& why) const;

private:
    std::uint64_t word(int n, ArgKind expected) const;
};

struct CallFailed {};

// What the host calls for a native: decodes the words and runs the typed handler.
using NativeHandler = void (*)(const Call&);

// A result of a Vector3 native.
inline Vector3 vector3(float x, float y, float z) { return Vector3{x, 0, y, 0, z, 0}; }

namespace calldetail {

template <typename Signature>
struct Handler;
template <typename R, typename... Params>
struct Handler<R(Params...)> {
    using type = R (*)(const Call&, Params...);
};

template <NativeId Id>
struct Signature;
#define SIM_NATIVE_SIGNATURE(name, hash, signature) \
    template <>                                      \
    struct Signature<NativeId::name> {               \
        using type = signature;                      \
    };
VEXLOR_NATIVES(SIM_NATIVE_SIGNATURE)
#undef SIM_NATIVE_SIGNATURE

// One argument word as the parameter's type; a null address of a text or an
// out-parameter ends the scenario, as the game would crash on it.
template <typename T>
T decode(const Call& c, std::size_t n) {
    const std::uint64_t w = c.words[n];
    if constexpr (std::is_same_v<T, float>) {
        const auto bits = static_cast<std::uint32_t>(w);
        float v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    } else if constexpr (std::is_same_v<T, bool>) {
        return static_cast<std::uint32_t>(w) != 0;
    } else if constexpr (std::is_same_v<T, Hash>) {
        return static_cast<std::uint32_t>(w);
    } else if constexpr (std::is_same_v<T, int>) {
        return static_cast<int>(static_cast<std::uint32_t>(w));
    } else {
        static_assert(std::is_pointer_v<T>, "a native parameter is an int, a Hash, a bool, a float or an address");
        auto* p = reinterpret_cast<T>(static_cast<std::uintptr_t>(w));
        if (p == nullptr)
            c.fail(std::string(std::is_same_v<T, const char*> ? "text parameter " : "out-parameter ") +
                   std::to_string(n) + " is a null address");
        return p;
    }
}

template <typename R>
void store(const Call& c, R value) {
    if constexpr (std::is_same_v<R, Vector3>) c.returnVector(value.x, value.y, value.z);
    else if constexpr (std::is_same_v<R, float>) c.returnFloat(value);
    else if constexpr (std::is_same_v<R, bool>) c.returnBool(value);
    else if constexpr (std::is_same_v<R, Hash>) c.returnUnsigned(value);
    else c.returnInt(value);
}

// Decodes the words as the parameters of the handler type (a function
// pointer type naming them) and runs `handler` on them.
template <typename F, typename R, typename... Params, std::size_t... N>
void run(const Call& c, F&& handler, R (*)(const Call&, Params...), std::index_sequence<N...>) {
    // Braced: the words are decoded first to last.
    std::tuple<const Call&, Params...> args{c, decode<Params>(c, N)...};
    if constexpr (std::is_void_v<R>) std::apply(handler, args);
    else store(c, std::apply(handler, args));
}

}  // namespace calldetail

// The handler type of a native: `Vehicle (*)(const Call&, Ped ped, bool lastVehicle)`
// for GET_VEHICLE_PED_IS_IN.
template <NativeId Id>
using TypedHandler = typename calldetail::Handler<typename calldetail::Signature<Id>::type>::type;

// The NativeHandler of a native whose handler is `Lambda`, a lambda without
// captures: the lambda's body is compiled into it, so a call makes no
// further jump.
template <NativeId Id, typename Lambda>
void runLambdaHandler(const Call& c) {
    calldetail::run(c, Lambda{}, TypedHandler<Id>{}, std::make_index_sequence<nativeInfo(Id).paramCount>{});
}

}  // namespace sim
