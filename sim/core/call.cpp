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

// Each checks the kind the native list gives the parameter, then decodes
// the word as a typed handler's parameter is decoded.
int Call::i(int n) const {
    word(n, ArgKind::Int);
    return calldetail::decode<int>(*this, static_cast<std::size_t>(n));
}
std::uint32_t Call::u(int n) const {
    word(n, ArgKind::Unsigned);
    return calldetail::decode<Hash>(*this, static_cast<std::size_t>(n));
}
bool Call::b(int n) const {
    word(n, ArgKind::Bool);
    return calldetail::decode<bool>(*this, static_cast<std::size_t>(n));
}
float Call::f(int n) const {
    word(n, ArgKind::Float);
    return calldetail::decode<float>(*this, static_cast<std::size_t>(n));
}
const char* Call::s(int n) const {
    word(n, ArgKind::Text);
    return calldetail::decode<const char*>(*this, static_cast<std::size_t>(n));
}
int* Call::intRef(int n) const {
    word(n, ArgKind::IntRef);
    return calldetail::decode<int*>(*this, static_cast<std::size_t>(n));
}
std::uint32_t* Call::unsignedRef(int n) const {
    word(n, ArgKind::UnsignedRef);
    return calldetail::decode<Hash*>(*this, static_cast<std::size_t>(n));
}
float* Call::floatRef(int n) const {
    word(n, ArgKind::FloatRef);
    return calldetail::decode<float*>(*this, static_cast<std::size_t>(n));
}

void Call::fail(const std::string& why) const {
    host.fail(std::string(info.name) + ": " + why);
    throw CallFailed{};
}

}  // namespace sim
