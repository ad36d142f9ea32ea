// The record of every native call: kept in memory for tests and written as
// JSON lines for people and tools, one object per call:
//   {"frame":3,"native":"DRAW_RECT","hash":"0x3A618A217E5154F0","args":[0.16,...],"result":null}
// Ints and floats are numbers, Booleans 0 or 1, texts strings; an
// out-parameter is {"ref":V} with the value it holds after the call; a vector
// result is [x,y,z] and no result is null.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "host/native_info.h"

namespace sim {

struct Value {
    ArgKind kind = ArgKind::Int;
    std::int64_t integer = 0;  // Int, Unsigned, Bool and the integer refs
    float real = 0.0f;         // Float and FloatRef
    std::string text;          // Text

};

struct CallRecord {
    std::uint32_t frame = 0;
    NativeId id{};
    std::vector<Value> args;
    ResultKind resultKind = ResultKind::Void;
    std::int64_t resultInteger = 0;
    float resultVector[3] = {0, 0, 0};  // a Float result is in [0]

    const NativeInfo& info() const { return nativeInfo(id); }
    std::string_view name() const { return info().name; }
    // Numeric value of argument n (ints, Booleans, floats and refs alike).
    double num(std::size_t n) const;
    const std::string& str(std::size_t n) const { return args.at(n).text; }
};

// Shortest text that reads back as the same 32-bit float.
std::string formatFloat(float v);
std::string formatHash(std::uint64_t hash);
void writeJson(std::ostream& out, const CallRecord& call);

}  // namespace sim
