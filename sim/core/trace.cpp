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

// The one place a float becomes text: the shortest digits that read back as
// the same float ("0.1", "-0", "1e+20"); a value that is not finite, which
// a JSON number cannot hold, as a string.
char* writeFloat(char* p, float v) {
    if (!std::isfinite(v)) {
        putText(p, std::isnan(v) ? "\"nan\"" : (v > 0 ? "\"inf\"" : "\"-inf\""));
        return p;
    }
    return writeShortestFloat(p, p + FloatRoom, v);
}

// The digits of 0 to 99 in pairs: most integers of a trace have four digits at most.
constexpr char DigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

void putUnsigned(char*& p, std::uint64_t v) {
    if (v >= 10000) {
        p = std::to_chars(p, p + IntegerRoom, v).ptr;
        return;
    }
    // Up to four digits: the pair of hundreds (one digit or two, if any),
    // then the pair below them (one digit or two).
    const auto high = static_cast<unsigned>(v / 100), low = static_cast<unsigned>(v % 100);
    if (high != 0) {
        if (high >= 10) *p++ = DigitPairs[2 * high];
        *p++ = DigitPairs[2 * high + 1];
        std::memcpy(p, DigitPairs + 2 * low, 2);
        p += 2;
    } else {
        if (low >= 10) *p++ = DigitPairs[2 * low];
        *p++ = DigitPairs[2 * low + 1];
    }
}

void putInteger(char*& p, std::int64_t v) {
    if (v < 0) {
        *p++ = '-';
        putUnsigned(p, 0 - static_cast<std::uint64_t>(v));
    } else {
        putUnsigned(p, static_cast<std::uint64_t>(v));
    }
}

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
        if (c >= 0x20 && c != '"' && c != '\\') {
            *p++ = static_cast<char>(c);
            continue;
        }
        switch (c) {
            case '"': putText(p, "\\\""); break;
            case '\\': putText(p, "\\\\"); break;
            case '\n': putText(p, "\\n"); break;
            case '\r': putText(p, "\\r"); break;
            case '\t': putText(p, "\\t"); break;
            default:
                putText(p, "\\u00");
                *p++ = "0123456789abcdef"[c >> 4];
                *p++ = "0123456789abcdef"[c & 0xF];
        }
    }
    *p++ = '"';
}

}  // namespace

struct TraceBuffer::Texts {
    // "{"frame":N of the frame last written; frameSize 0 until the first line.
    std::uint32_t frame = 0;
    std::size_t frameSize = 0;
    char frameText[16 + IntegerRoom];

    // The floats written lately, each in the slot its bits hash to; a slot
    // of size 0 is empty. The text is copied whole, FloatRoom bytes, which
    // the writers reserve for every float.
    struct Float {
        std::uint32_t bits;
        std::uint32_t size;
        char text[FloatRoom];
    };
    static constexpr unsigned FloatSlotBits = 10;
    Float floats[1u << FloatSlotBits]{};

    // The lines of the frame before, from the native's head on, in the
    // order they were written: a frame of the menu makes mostly the calls
    // of the frame before, one for one, so the n-th line of a frame is
    // first compared with the n-th of the one before and, when it is the
    // same call (native, argument count, each argument's kind and value, a
    // float by its bits and a text by its characters, and the result),
    // copied from there. Lines with more arguments, longer texts or more
    // bytes than a slot holds, and those past a frame's first FrameLines,
    // are written anew each time.
    static constexpr std::size_t LineArgs = 12;
    static constexpr std::size_t LineTexts = 64;
    static constexpr std::size_t LineRoom = 192;
    static constexpr std::size_t FrameLines = 1024;
    struct Line {
        std::uint16_t lineSize;  // 0: nothing kept
        NativeId id;
        std::uint8_t count;
        ResultKind resultKind;
        ArgKind kinds[LineArgs];
        std::uint64_t values[LineArgs];  // a text's is 0: its characters are in texts
        std::uint64_t result[2];
        char texts[LineTexts];  // the texts one after another, each with its zero
        char line[LineRoom];
    };
    std::unique_ptr<Line[]> lines;  // made with the first line
    std::size_t nextLine = 0;       // the slot of the frame's next line
};

TraceBuffer::TraceBuffer() : texts_(std::make_unique<Texts>()) {}
TraceBuffer::~TraceBuffer() = default;

namespace {
void putFloat(char*& p, float v, TraceBuffer::Texts& texts) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    TraceBuffer::Texts::Float& slot = texts.floats[(bits * 2654435761u) >> (32 - TraceBuffer::Texts::FloatSlotBits)];
    if (slot.size == 0 || slot.bits != bits) {
        slot.bits = bits;
        slot.size = static_cast<std::uint32_t>(writeFloat(slot.text, v) - slot.text);
    }
    std::memcpy(p, slot.text, FloatRoom);
    p += slot.size;
}

void putValue(char*& p, const TraceArg& v, TraceBuffer::Texts& texts) {
    switch (v.kind) {
        case ArgKind::Float: putFloat(p, v.real, texts); break;
        case ArgKind::Text: putString(p, v.text); break;
        case ArgKind::FloatRef:
            putText(p, "{\"ref\":");
            putFloat(p, v.real, texts);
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
// Each is copied whole, HeadRoom bytes, which appendJson reserves.
constexpr std::size_t HeadRoom = 112;
constexpr std::string_view HeadParts[] = {",\"native\":\"", "\",\"hash\":\"0x0123456789ABCDEF", "\",\"args\":["};
constexpr bool headsFit() {
    for (const NativeInfo& info : NativeTable)
        if (HeadParts[0].size() + info.name.size() + HeadParts[1].size() + HeadParts[2].size() > HeadRoom) return false;
    return true;
}
static_assert(headsFit(), "a native's name is too long for HeadRoom");

struct NativeHead {
    std::size_t size;
    char text[HeadRoom];
};

struct NativeHeads {
    std::array<NativeHead, NativeCount> heads{};
    NativeHeads() {
        for (std::size_t n = 0; n < NativeCount; ++n) {
            const NativeInfo& info = NativeTable[n];
            char* p = heads[n].text;
            putText(p, ",\"native\":\"");
            putText(p, info.name);
            putText(p, "\",\"hash\":\"");
            putHash(p, info.hash);
            putText(p, "\",\"args\":[");
            heads[n].size = static_cast<std::size_t>(p - heads[n].text);
        }
    }
};

const NativeHead& nativeHead(NativeId id) {
    static const NativeHeads heads;
    return heads.heads[static_cast<std::size_t>(id)];
}
}  // namespace

char* TraceBuffer::grow(std::size_t n) {
    const std::size_t grown = std::max(2 * capacity_, size_ + n + 4096);
    auto bytes = std::make_unique<char[]>(grown);
    if (size_ != 0) std::memcpy(bytes.get(), bytes_.get(), size_);
    bytes_ = std::move(bytes);
    capacity_ = grown;
    return bytes_.get() + size_;
}

std::string formatFloat(float v) {
    char buf[FloatRoom];
    return std::string(buf, writeFloat(buf, v));
}

std::string formatHash(std::uint64_t hash) {
    char buf[18];
    char* p = buf;
    putHash(p, hash);
    return std::string(buf, p);
}

namespace {
using KeptLine = TraceBuffer::Texts::Line;

// An argument's value as a slot keeps it: a float by its bits, a text 0.
std::uint64_t keptValue(const TraceArg& v) {
    if (v.kind == ArgKind::Float || v.kind == ArgKind::FloatRef) {
        std::uint32_t bits;
        std::memcpy(&bits, &v.real, sizeof bits);
        return bits;
    }
    return v.kind == ArgKind::Text ? 0 : static_cast<std::uint64_t>(v.integer);
}

void keptResult(const TraceResult& result, std::uint64_t (&kept)[2]) {
    kept[0] = kept[1] = 0;
    switch (result.kind) {
        case ResultKind::Void: break;
        case ResultKind::Float: std::memcpy(&kept[0], &result.vector[0], 4); break;
        case ResultKind::Vector:
            std::memcpy(&kept[0], &result.vector[0], 8);
            std::memcpy(&kept[1], &result.vector[2], 4);
            break;
        default: kept[0] = static_cast<std::uint64_t>(result.integer); break;
    }
}

bool sameCall(const KeptLine& slot, NativeId id, const TraceArg* args, std::size_t count, const TraceResult& result) {
    if (slot.lineSize == 0 || slot.id != id || slot.count != count || slot.resultKind != result.kind) return false;
    std::uint64_t kept[2];
    keptResult(result, kept);
    if (slot.result[0] != kept[0] || slot.result[1] != kept[1]) return false;
    const char* texts = slot.texts;
    for (std::size_t n = 0; n < count; ++n) {
        const TraceArg& v = args[n];
        if (slot.kinds[n] != v.kind || slot.values[n] != keptValue(v)) return false;
        if (v.kind == ArgKind::Text) {
            const char* c = v.text;
            for (; *c == *texts && *c != '\0'; ++c, ++texts) {
            }
            if (*c != *texts) return false;
            ++texts;
        }
    }
    return true;
}

void keepLine(KeptLine& slot, NativeId id, const TraceArg* args, std::size_t count, const TraceResult& result,
              const char* line, std::size_t lineSize) {
    slot.lineSize = 0;
    if (count > TraceBuffer::Texts::LineArgs || lineSize > TraceBuffer::Texts::LineRoom) return;
    char* texts = slot.texts;
    for (std::size_t n = 0; n < count; ++n) {
        slot.kinds[n] = args[n].kind;
        slot.values[n] = keptValue(args[n]);
        if (args[n].kind == ArgKind::Text) {
            const std::size_t size = std::strlen(args[n].text) + 1;
            if (size > static_cast<std::size_t>(slot.texts + TraceBuffer::Texts::LineTexts - texts)) return;
            std::memcpy(texts, args[n].text, size);
            texts += size;
        }
    }
    slot.id = id;
    slot.count = static_cast<std::uint8_t>(count);
    slot.resultKind = result.kind;
    keptResult(result, slot.result);
    std::memcpy(slot.line, line, lineSize);
    slot.lineSize = static_cast<std::uint16_t>(lineSize);
}
}  // namespace

namespace {
// The line written anew, after the frame's text, and kept in `slot` if given.
[[gnu::noinline]] void writeLine(TraceBuffer& out, TraceBuffer::Texts& texts, KeptLine* slot, NativeId id,
                                 const TraceArg* args, std::size_t count, const TraceResult& result) {
    const NativeHead& head = nativeHead(id);
    std::size_t room = sizeof texts.frameText + HeadRoom + 16 + 3 * FloatRoom + 8;
    for (std::size_t n = 0; n < count; ++n)
        room += 1 + (args[n].kind == ArgKind::Text ? stringRoom(args[n].text) : 8 + FloatRoom);
    char* p = out.reserve(room);
    std::memcpy(p, texts.frameText, sizeof texts.frameText);
    p += texts.frameSize;
    char* const line = p;
    std::memcpy(p, head.text, HeadRoom);
    p += head.size;
    for (std::size_t n = 0; n < count; ++n) {
        if (n != 0) *p++ = ',';
        putValue(p, args[n], texts);
    }
    putText(p, "],\"result\":");
    switch (result.kind) {
        case ResultKind::Void: putText(p, "null"); break;
        case ResultKind::Float: putFloat(p, result.vector[0], texts); break;
        case ResultKind::Vector:
            *p++ = '[';
            putFloat(p, result.vector[0], texts);
            *p++ = ',';
            putFloat(p, result.vector[1], texts);
            *p++ = ',';
            putFloat(p, result.vector[2], texts);
            *p++ = ']';
            break;
        default: putInteger(p, result.integer); break;
    }
    putText(p, "}\n");
    out.commit(p);
    if (slot != nullptr) keepLine(*slot, id, args, count, result, line, static_cast<std::size_t>(p - line));
}
}  // namespace

void appendJson(TraceBuffer& out, std::uint32_t frame, NativeId id, const TraceArg* args, std::size_t count,
                const TraceResult& result) {
    TraceBuffer::Texts& texts = out.texts();
    if (texts.frameSize == 0 || texts.frame != frame) [[unlikely]] {
        char* f = texts.frameText;
        putText(f, "{\"frame\":");
        putInteger(f, frame);
        texts.frame = frame;
        texts.frameSize = static_cast<std::size_t>(f - texts.frameText);
        texts.nextLine = 0;
    }
    if (!texts.lines) [[unlikely]]
        texts.lines = std::make_unique<KeptLine[]>(TraceBuffer::Texts::FrameLines);
    KeptLine* slot = texts.nextLine < TraceBuffer::Texts::FrameLines ? &texts.lines[texts.nextLine++] : nullptr;
    if (slot != nullptr && sameCall(*slot, id, args, count, result)) {
        char* p = out.reserve(sizeof texts.frameText + TraceBuffer::Texts::LineRoom);
        std::memcpy(p, texts.frameText, sizeof texts.frameText);
        p += texts.frameSize;
        std::memcpy(p, slot->line, TraceBuffer::Texts::LineRoom);
        out.commit(p + slot->lineSize);
        return;
    }
    writeLine(out, texts, slot, id, args, count, result);
}

void writeJson(std::ostream& out, const CallRecord& call) {
    TraceArg args[MaxNativeParams];
    const std::size_t count = std::min(call.args.size(), MaxNativeParams);
    for (std::size_t n = 0; n < count; ++n) {
        const Value& v = call.args[n];
        args[n] = TraceArg{v.kind, v.integer, v.real, v.text.c_str()};
    }
    TraceResult result{call.resultKind, call.resultInteger, {call.resultVector[0], call.resultVector[1], call.resultVector[2]}};
    // One buffer a thread, kept from call to call: a line allocates nothing
    // once it has grown, and repeated floats come from its texts.
    thread_local TraceBuffer line;
    line.clear();
    appendJson(line, call.frame, call.id, args, count, result);
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
}

}  // namespace sim
