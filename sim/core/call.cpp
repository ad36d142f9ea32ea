#include "core/call.h"

#include <cstring>

#include "core/host.h"

namespace sim {

namespace {
// Why a handler may not read parameter n: it has fewer, or n is of another kind.
[[noreturn, gnu::cold]] void refuseRead(const Call& call, int n) {
    if (n < 0 || n >= call.info.paramCount)
        call.fail("handler read parameter " + std::to_string(n) + " of " + std::to_string(call.info.paramCount));
    call.fail("handler read parameter " + std::to_string(n) + " as the wrong kind");
}
}  // namespace

// Read for every argument of every call: the test is one compare of each
// kind, the messages are made elsewhere.
std::uint64_t Call::word(int n, ArgKind expected) const {
    if (n < 0 || n >= info.paramCount || info.params[static_cast<std::size_t>(n)] != expected) [[unlikely]]
        refuseRead(*this, n);
    return words[n];
}

int Call::i(int n) const { return static_cast<int>(static_cast<std::uint32_t>(word(n, ArgKind::Int))); }
std::uint32_t Call::u(int n) const { return static_cast<std::uint32_t>(word(n, ArgKind::Unsigned)); }
bool Call::b(int n) const { return static_cast<std::uint32_t>(word(n, ArgKind::Bool)) != 0; }

float Call::f(int n) const {
    const auto bits = static_cast<std::uint32_t>(word(n, ArgKind::Float));
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

const char* Call::s(int n) const {
    auto* p = reinterpret_cast<const char*>(static_cast<std::uintptr_t>(word(n, ArgKind::Text)));
    if (p == nullptr) fail("text parameter " + std::to_string(n) + " is a null address");
    return p;
}

int* Call::intRef(int n) const {
    auto* p = reinterpret_cast<int*>(static_cast<std::uintptr_t>(word(n, ArgKind::IntRef)));
    if (p == nullptr) fail("out-parameter " + std::to_string(n) + " is a null address");
    return p;
}

std::uint32_t* Call::unsignedRef(int n) const {
    auto* p = reinterpret_cast<std::uint32_t*>(static_cast<std::uintptr_t>(word(n, ArgKind::UnsignedRef)));
    if (p == nullptr) fail("out-parameter " + std::to_string(n) + " is a null address");
    return p;
}

float* Call::floatRef(int n) const {
    auto* p = reinterpret_cast<float*>(static_cast<std::uintptr_t>(word(n, ArgKind::FloatRef)));
    if (p == nullptr) fail("out-parameter " + std::to_string(n) + " is a null address");
    return p;
}

void Call::returnInt(int v) const {
    result[0] = static_cast<std::uint32_t>(v);
}
void Call::returnUnsigned(std::uint32_t v) const { result[0] = v; }
void Call::returnBool(bool v) const { result[0] = v ? 1 : 0; }

void Call::returnFloat(float v) const {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    result[0] = bits;
}

void Call::returnVector(float x, float y, float z) const {
    const float v[3] = {x, y, z};
    for (int k = 0; k < 3; ++k) {
        std::uint32_t bits;
        std::memcpy(&bits, &v[k], sizeof bits);
        result[k] = bits;
    }
}

void Call::fail(const std::string& why) const {
    host.fail(std::string(info.name) + ": " + why);
    throw CallFailed{};
}

}  // namespace sim
