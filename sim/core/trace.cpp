#include "core/trace.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace sim {

double CallRecord::num(std::size_t n) const {
    const Value& v = args.at(n);
    if (v.kind == ArgKind::Float || v.kind == ArgKind::FloatRef) return v.real;
    return static_cast<double>(v.integer);
}

std::string formatFloat(float v) {
    if (!std::isfinite(v)) return std::isnan(v) ? "\"nan\"" : (v > 0 ? "\"inf\"" : "\"-inf\"");
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

std::string formatHash(std::uint64_t hash) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "0x%016llX", static_cast<unsigned long long>(hash));
    return buf;
}

namespace {
void writeString(std::ostream& out, const std::string& s) {
    out << '"';
    for (unsigned char c : s) {
        switch (c) {
            case '"': out << "\\\""; break;
            case '\\': out << "\\\\"; break;
            case '\n': out << "\\n"; break;
            case '\r': out << "\\r"; break;
            case '\t': out << "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out << buf;
                } else {
                    out << static_cast<char>(c);
                }
        }
    }
    out << '"';
}

void writeValue(std::ostream& out, const Value& v) {
    switch (v.kind) {
        case ArgKind::Float: out << formatFloat(v.real); break;
        case ArgKind::Text: writeString(out, v.text); break;
        case ArgKind::FloatRef: out << "{\"ref\":" << formatFloat(v.real) << '}'; break;
        case ArgKind::IntRef:
        case ArgKind::UnsignedRef: out << "{\"ref\":" << v.integer << '}'; break;
        default: out << v.integer; break;
    }
}
}  // namespace

void writeJson(std::ostream& out, const CallRecord& call) {
    const NativeInfo& info = call.info();
    out << "{\"frame\":" << call.frame << ",\"native\":\"" << info.name << "\",\"hash\":\"" << formatHash(info.hash)
        << "\",\"args\":[";
    for (std::size_t n = 0; n < call.args.size(); ++n) {
        if (n != 0) out << ',';
        writeValue(out, call.args[n]);
    }
    out << "],\"result\":";
    switch (call.resultKind) {
        case ResultKind::Void: out << "null"; break;
        case ResultKind::Float: out << formatFloat(call.resultVector[0]); break;
        case ResultKind::Vector:
            out << '[' << formatFloat(call.resultVector[0]) << ',' << formatFloat(call.resultVector[1]) << ','
                << formatFloat(call.resultVector[2]) << ']';
            break;
        default: out << call.resultInteger; break;
    }
    out << "}\n";
}

}  // namespace sim
