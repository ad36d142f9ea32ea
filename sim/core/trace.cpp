#include "core/trace.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ostream>
#include <string_view>

#include "world/float_text.h"

namespace sim {

double CallRecord::num(std::size_t n) const {
    const Value& v = args.at(n);
    if (v.kind == ArgKind::Float || v.kind == ArgKind::FloatRef) return v.real;
    return static_cast<double>(v.integer);
}

namespace {
// Each writer puts its bytes at p and moves p past them; the caller has
// reserved room for the most they can write.
constexpr std::size_t FloatRoom = 24;  // "-1.1754944e-38" or "\"-inf\""
constexpr std::size_t IntegerRoom = 24;

void putText(char*& p, std::string_view text) {
    std::memcpy(p, text.data(), text.size());
    p += text.size();
}

void putFloat(char*& p, float v) {
    if (!std::isfinite(v)) {
        putText(p, std::isnan(v) ? "\"nan\"" : (v > 0 ? "\"inf\"" : "\"-inf\""));
        return;
    }
    p = writeShortestFloat(p, p + FloatRoom, v);
}

void putInteger(char*& p, std::int64_t v) { p = std::to_chars(p, p + IntegerRoom, v).ptr; }

void putHash(char*& p, std::uint64_t hash) {
    *p++ = '0';
    *p++ = 'x';
    for (int n = 0; n < 16; ++n) *p++ = "0123456789ABCDEF"[(hash >> (60 - 4 * n)) & 0xF];
}

// At most six bytes a character (\u001f) and the quotes.
std::size_t stringRoom(const char* s) { return 6 * std::strlen(s) + 2; }

void putString(char*& p, const char* s) {
    *p++ = '"';
    for (; *s != '\0'; ++s) {
        const auto c = static_cast<unsigned char>(*s);
        switch (c) {
            case '"': putText(p, "\\\""); break;
            case '\\': putText(p, "\\\\"); break;
            case '\n': putText(p, "\\n"); break;
            case '\r': putText(p, "\\r"); break;
            case '\t': putText(p, "\\t"); break;
            default:
                if (c < 0x20) {
                    putText(p, "\\u00");
                    *p++ = "0123456789abcdef"[c >> 4];
                    *p++ = "0123456789abcdef"[c & 0xF];
                } else {
                    *p++ = static_cast<char>(c);
                }
        }
    }
    *p++ = '"';
}

void putValue(char*& p, const TraceArg& v) {
    switch (v.kind) {
        case ArgKind::Float: putFloat(p, v.real); break;
        case ArgKind::Text: putString(p, v.text); break;
        case ArgKind::FloatRef:
            putText(p, "{\"ref\":");
            putFloat(p, v.real);
            *p++ = '}';
            break;
        case ArgKind::IntRef:
        case ArgKind::UnsignedRef:
            putText(p, "{\"ref\":");
            putInteger(p, v.integer);
            *p++ = '}';
            break;
        default: putInteger(p, v.integer); break;
    }
}

// What follows the frame number, the same for every call of a native:
// ,"native":"NAME","hash":"0x...","args":[
struct NativeHeads {
    std::array<std::string, NativeCount> text;
    NativeHeads() {
        for (std::size_t n = 0; n < NativeCount; ++n) {
            const NativeInfo& info = NativeTable[n];
            char hash[18];
            char* p = hash;
            putHash(p, info.hash);
            text[n] = ",\"native\":\"" + std::string(info.name) + "\",\"hash\":\"" + std::string(hash, sizeof hash) +
                      "\",\"args\":[";
        }
    }
};

const std::string& nativeHead(NativeId id) {
    static const NativeHeads heads;
    return heads.text[static_cast<std::size_t>(id)];
}
}  // namespace

char* TraceBuffer::reserve(std::size_t n) {
    if (capacity_ - size_ < n) {
        const std::size_t grown = std::max(2 * capacity_, size_ + n + 4096);
        auto bytes = std::make_unique<char[]>(grown);
        if (size_ != 0) std::memcpy(bytes.get(), bytes_.get(), size_);
        bytes_ = std::move(bytes);
        capacity_ = grown;
    }
    return bytes_.get() + size_;
}

std::string formatFloat(float v) {
    char buf[FloatRoom];
    char* p = buf;
    putFloat(p, v);
    return std::string(buf, p);
}

std::string formatHash(std::uint64_t hash) {
    char buf[18];
    char* p = buf;
    putHash(p, hash);
    return std::string(buf, p);
}

void appendJson(TraceBuffer& out, std::uint32_t frame, NativeId id, const TraceArg* args, std::size_t count,
                const TraceResult& result) {
    const std::string& head = nativeHead(id);
    std::size_t room = 16 + IntegerRoom + head.size() + 16 + 3 * FloatRoom + 8;
    for (std::size_t n = 0; n < count; ++n)
        room += 1 + (args[n].kind == ArgKind::Text ? stringRoom(args[n].text) : 8 + FloatRoom);
    char* p = out.reserve(room);
    putText(p, "{\"frame\":");
    putInteger(p, frame);
    putText(p, head);
    for (std::size_t n = 0; n < count; ++n) {
        if (n != 0) *p++ = ',';
        putValue(p, args[n]);
    }
    putText(p, "],\"result\":");
    switch (result.kind) {
        case ResultKind::Void: putText(p, "null"); break;
        case ResultKind::Float: putFloat(p, result.vector[0]); break;
        case ResultKind::Vector:
            *p++ = '[';
            putFloat(p, result.vector[0]);
            *p++ = ',';
            putFloat(p, result.vector[1]);
            *p++ = ',';
            putFloat(p, result.vector[2]);
            *p++ = ']';
            break;
        default: putInteger(p, result.integer); break;
    }
    putText(p, "}\n");
    out.commit(p);
}

void writeJson(std::ostream& out, const CallRecord& call) {
    TraceArg args[MaxNativeParams];
    const std::size_t count = std::min(call.args.size(), MaxNativeParams);
    for (std::size_t n = 0; n < count; ++n) {
        const Value& v = call.args[n];
        args[n] = TraceArg{v.kind, v.integer, v.real, v.text.c_str()};
    }
    TraceResult result{call.resultKind, call.resultInteger, {call.resultVector[0], call.resultVector[1], call.resultVector[2]}};
    TraceBuffer line;
    appendJson(line, call.frame, call.id, args, count, result);
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
}

}  // namespace sim
