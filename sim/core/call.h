// One native call as a simulation handler sees it: the decoded arguments,
// checked against the kinds the native table gives, and the result words.
#pragma once

#include <cstdint>
#include <string>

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

    void returnInt(int v) const;
    void returnUnsigned(std::uint32_t v) const;
    void returnBool(bool v) const;
    void returnFloat(float v) const;
    void returnVector(float x, float y, float z) const;

    // Ends the scenario with a message naming this native. It leaves the
    // handler at once (by CallFailed, which the host catches around every
    // handler); the plug-in gets an empty answer.
    [[noreturn]] void fail(const std::string& why) const;

private:
    std::uint64_t word(int n, ArgKind expected) const;
};

struct CallFailed {};

using NativeHandler = void (*)(const Call&);

}  // namespace sim
