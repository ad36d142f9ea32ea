// The record of every native call: kept in memory for tests and written as
// JSON lines for people and tools, one object per call:
//   {"frame":3,"native":"DRAW_RECT","hash":"0x3A618A217E5154F0","args":[0.16,...],"result":null}
// Ints and floats are numbers, Booleans 0 or 1, texts strings; an
// out-parameter is {"ref":V} with the value it holds after the call; a vector
// result is [x,y,z] and no result is null.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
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

// One argument as the trace line shows it, owning nothing: a text points at
// the caller's characters. The host writes its trace from these, without
// making a CallRecord.
struct TraceArg {
    ArgKind kind;
    std::int64_t integer;
    float real;
    const char* text;
};

struct TraceResult {
    ResultKind kind;
    std::int64_t integer;
    float vector[3];  // a Float result is in [0]
};

// The bytes of trace lines not yet written out. It grows to the largest
// amount held between two clears and then allocates no more. It also keeps
// what it needs to write the next lines fast: the text of the frame number
// last written, and the text of the floats written lately (a frame of the
// menu draws mostly the same few hundred values as the frame before).
class TraceBuffer {
public:
    TraceBuffer();
    ~TraceBuffer();
    TraceBuffer(const TraceBuffer&) = delete;
    TraceBuffer& operator=(const TraceBuffer&) = delete;

    // Room for `n` more bytes; write them from the pointer returned, then
    // commit the end of what was written.
    char* reserve(std::size_t n) { return capacity_ - size_ >= n ? bytes_.get() + size_ : grow(n); }
    void commit(const char* end) { size_ = static_cast<std::size_t>(end - bytes_.get()); }
    const char* data() const { return bytes_.get(); }
    std::size_t size() const { return size_; }
    void clear() { size_ = 0; }

    struct Texts;  // the frame's and the floats' texts (trace.cpp)
    Texts& texts() { return *texts_; }

private:
    char* grow(std::size_t n);

    std::unique_ptr<char[]> bytes_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    std::unique_ptr<Texts> texts_;
};

// Appends the JSON line of one call, newline included; writeJson writes the
// same bytes for the same call.
void appendJson(TraceBuffer& out, std::uint32_t frame, NativeId id, const TraceArg* args, std::size_t count,
                const TraceResult& result);

}  // namespace sim
