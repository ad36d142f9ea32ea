// floor-gen: writes the source of a floor plug-in from one frame of a trace.
//
//   floor-gen TRACE OUT.cpp [--frame N]     (default: the last frame of TRACE)
//
// The floor makes exactly the native calls of that frame, in the same
// order, with the same argument kinds and values, through the plug-in's own
// host binding (invokeNative and the typed wrappers of host/natives.h), once
// per frame and nothing else. What the real plug-in spends beyond its
// floor for the same frame is its own overhead; bench/floor.sh measures both.
//
// Texts become string literals, floats exact hexadecimal literals, and every
// out-parameter the address of a storage slot of its own. Results are read
// back as the real plug-in reads them, then dropped.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "host/native_info.h"

namespace {

// One JSON value of a trace line, as far as the trace format needs: numbers
// keep their text, strings are decoded, {"ref":V} keeps V.
struct Json {
    enum Kind { Null, Number, String, Array, Object } kind = Null;
    std::string text;                                    // a number's text, a string's bytes
    std::vector<Json> items;                             // an array's items, an object's values
    std::vector<std::string> keys;                       // an object's keys
    const Json* get(const std::string& key) const {
        for (std::size_t n = 0; n < keys.size(); ++n)
            if (keys[n] == key) return &items[n];
        return nullptr;
    }
};

class Parser {
public:
    explicit Parser(const std::string& text) : s_(text) {}

    bool parse(Json& out) {
        if (!value(out)) return false;
        space();
        return at_ == s_.size();
    }

private:
    void space() {
        while (at_ < s_.size() && (s_[at_] == ' ' || s_[at_] == '\t' || s_[at_] == '\r' || s_[at_] == '\n')) ++at_;
    }
    bool eat(char c) {
        space();
        if (at_ < s_.size() && s_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    bool string(std::string& out) {
        if (!eat('"')) return false;
        while (at_ < s_.size() && s_[at_] != '"') {
            char c = s_[at_++];
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= s_.size()) return false;
            c = s_[at_++];
            switch (c) {
                case '"': case '\\': case '/': out += c; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'u': {
                    // The trace writes \u only for control characters.
                    if (at_ + 4 > s_.size()) return false;
                    const unsigned long code = std::strtoul(s_.substr(at_, 4).c_str(), nullptr, 16);
                    if (code > 0xFF) return false;
                    out += static_cast<char>(code);
                    at_ += 4;
                    break;
                }
                default: return false;
            }
        }
        return eat('"');
    }
    bool value(Json& out) {
        space();
        if (at_ >= s_.size()) return false;
        const char c = s_[at_];
        if (c == '"') {
            out.kind = Json::String;
            return string(out.text);
        }
        if (c == '[') {
            ++at_;
            out.kind = Json::Array;
            if (eat(']')) return true;
            do {
                out.items.emplace_back();
                if (!value(out.items.back())) return false;
            } while (eat(','));
            return eat(']');
        }
        if (c == '{') {
            ++at_;
            out.kind = Json::Object;
            if (eat('}')) return true;
            do {
                out.keys.emplace_back();
                out.items.emplace_back();
                if (!string(out.keys.back()) || !eat(':') || !value(out.items.back())) return false;
            } while (eat(','));
            return eat('}');
        }
        if (s_.compare(at_, 4, "null") == 0) {
            at_ += 4;
            out.kind = Json::Null;
            return true;
        }
        const std::size_t start = at_;
        while (at_ < s_.size() && std::string("+-.0123456789eE").find(s_[at_]) != std::string::npos) ++at_;
        if (at_ == start) return false;
        out.kind = Json::Number;
        out.text = s_.substr(start, at_ - start);
        return true;
    }

    const std::string& s_;
    std::size_t at_ = 0;
};

const NativeInfo* nativeNamed(const std::string& name) {
    for (const NativeInfo& info : NativeTable)
        if (info.name == name) return &info;
    return nullptr;
}

bool integer(const Json& v, long long& out) {
    if (v.kind != Json::Number) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtoll(v.text.c_str(), &end, 10);
    return errno == 0 && end != nullptr && *end == '\0';
}

std::string cLiteral(const std::string& bytes) {
    std::string out = "\"";
    for (unsigned char c : bytes) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        }
    }
    return out + "\"";
}

// The exact float: hexadecimal, so nothing is rounded on the way back.
bool floatLiteral(const Json& v, std::string& out) {
    if (v.kind == Json::String) {
        if (v.text == "nan") out = "__builtin_nanf(\"\")";
        else if (v.text == "inf") out = "__builtin_inff()";
        else if (v.text == "-inf") out = "(-__builtin_inff())";
        else return false;
        return true;
    }
    if (v.kind != Json::Number) return false;
    char* end = nullptr;
    const float f = std::strtof(v.text.c_str(), &end);
    if (end == nullptr || *end != '\0' || !std::isfinite(f)) return false;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%af", static_cast<double>(f));
    out = buf[0] == '-' ? "(" + std::string(buf) + ")" : buf;
    return true;
}

struct Slots {
    int ints = 0, unsigneds = 0, floats = 0;
};

// The C++ expression for one argument, or an error.
std::string argument(ArgKind kind, const Json& v, Slots& slots, std::string& error) {
    long long n = 0;
    std::string text;
    switch (kind) {
        case ArgKind::Int:
            if (!integer(v, n) || n < INT32_MIN || n > INT32_MAX) break;
            return n == INT32_MIN ? "(-2147483647 - 1)" : std::to_string(n);
        case ArgKind::Unsigned:
            if (!integer(v, n) || n < 0 || n > UINT32_MAX) break;
            return std::to_string(n) + "u";
        case ArgKind::Bool:
            if (!integer(v, n) || (n != 0 && n != 1)) break;
            return n ? "true" : "false";
        case ArgKind::Float:
            if (!floatLiteral(v, text)) break;
            return text;
        case ArgKind::Text:
            if (v.kind != Json::String) break;
            return cLiteral(v.text);
        case ArgKind::IntRef:
            if (v.kind != Json::Object || v.get("ref") == nullptr) break;
            return "&intSlots[" + std::to_string(slots.ints++) + "]";
        case ArgKind::UnsignedRef:
            if (v.kind != Json::Object || v.get("ref") == nullptr) break;
            return "&unsignedSlots[" + std::to_string(slots.unsigneds++) + "]";
        case ArgKind::FloatRef:
            if (v.kind != Json::Object || v.get("ref") == nullptr) break;
            return "&floatSlots[" + std::to_string(slots.floats++) + "]";
    }
    error = "an argument does not fit its parameter's kind";
    return {};
}

int usage() {
    std::cerr << "usage: floor-gen TRACE OUT.cpp [--frame N]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 5) return usage();
    const std::string tracePath = argv[1], outPath = argv[2];
    long long wanted = -1;
    if (argc == 5) {
        if (std::string(argv[3]) != "--frame" || !integer(Json{Json::Number, argv[4], {}, {}}, wanted) || wanted < 1)
            return usage();
    }

    std::ifstream in(tracePath);
    if (!in) {
        std::cerr << "floor-gen: cannot read " << tracePath << "\n";
        return 1;
    }
    struct Line {
        long long frame;
        Json call;
        int number;
    };
    std::vector<Line> lines;
    std::string text;
    long long last = -1;
    for (int number = 1; std::getline(in, text); ++number) {
        if (text.empty()) continue;
        Json call;
        long long frame = 0;
        const Json* f = nullptr;
        if (!Parser(text).parse(call) || call.kind != Json::Object || (f = call.get("frame")) == nullptr ||
            !integer(*f, frame)) {
            std::cerr << "floor-gen: " << tracePath << ":" << number << ": not a trace line\n";
            return 1;
        }
        if (frame != last) {
            if (wanted < 0 || frame == wanted) lines.clear();
            last = frame;
        }
        if (wanted < 0 || frame == wanted) lines.push_back(Line{frame, std::move(call), number});
    }
    if (lines.empty()) {
        std::cerr << "floor-gen: " << tracePath << " has no calls" << (wanted > 0 ? " in that frame" : "") << "\n";
        return 1;
    }

    std::ostringstream body;
    Slots slots;
    for (const Line& line : lines) {
        const Json* name = line.call.get("native");
        const Json* args = line.call.get("args");
        const NativeInfo* info = name != nullptr && name->kind == Json::String ? nativeNamed(name->text) : nullptr;
        std::string error;
        if (info == nullptr) error = "not a native of the list";
        else if (args == nullptr || args->kind != Json::Array || args->items.size() != info->paramCount)
            error = "the arguments do not match " + std::string(info->name);
        body << "    ";
        if (error.empty()) {
            body << info->name << '(';
            for (std::size_t n = 0; n < info->paramCount && error.empty(); ++n)
                body << (n ? ", " : "") << argument(info->params[n], args->items[n], slots, error);
            body << ");\n";
        }
        if (!error.empty()) {
            std::cerr << "floor-gen: " << tracePath << ":" << line.number << ": " << error << "\n";
            return 1;
        }
    }

    std::ofstream out(outPath, std::ios::trunc);
    out << "// Written by floor-gen from frame " << lines.front().frame << " of " << tracePath << ": "
        << lines.size() << " native calls a frame and nothing else.\n"
        << "#include \"host/host.h\"\n#include \"host/natives.h\"\n#include \"host/script_host.h\"\n\n"
        << "namespace {\n";
    // Storage for the out-parameters, one slot each.
    if (slots.ints) out << "int intSlots[" << slots.ints << "];\n";
    if (slots.unsigneds) out << "Hash unsignedSlots[" << slots.unsigneds << "];\n";
    if (slots.floats) out << "float floatSlots[" << slots.floats << "];\n";
    out << "\n"
        << "void frameCalls() {\n"
        << body.str() << "}\n\n"
        << "void floorMain() {\n    for (;;) {\n        frameCalls();\n        hostWait(0);\n    }\n}\n"
        << "}  // namespace\n\n"
        << "extern \"C\" __attribute__((visibility(\"default\"))) int DllMain(void* module, unsigned int reason, void*) {\n"
        << "    if (reason == 1) shvScriptRegister(module, floorMain);\n"
        << "    if (reason == 0) shvScriptUnregister(floorMain);\n"
        << "    return 1;\n}\n";
    out.close();
    if (!out) {
        std::cerr << "floor-gen: cannot write " << outPath << "\n";
        return 1;
    }
    return 0;
}
