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
#include "trace_reader.h"

namespace {

using tracediff::Json;

const NativeInfo* nativeNamed(const std::string& name) {
    for (const NativeInfo& info : NativeTable)
        if (info.name == name) return &info;
    return nullptr;
}

bool integer(const Json& v, long long& out) {
    if (!v.is_number_integer()) return false;
    out = v.get<long long>();
    return true;
}

bool integer(const std::string& text, long long& out) {
    errno = 0;
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, 10);
    return !text.empty() && errno == 0 && end != nullptr && *end == '\0';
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

// The exact float: hexadecimal, so nothing is rounded on the way back. The
// trace writes a float's shortest decimal, which a double holds closely
// enough that narrowing it gives the float back.
bool floatLiteral(const Json& v, std::string& out) {
    if (v.is_string()) {
        const std::string text = v.get<std::string>();
        if (text == "nan") out = "__builtin_nanf(\"\")";
        else if (text == "inf") out = "__builtin_inff()";
        else if (text == "-inf") out = "(-__builtin_inff())";
        else return false;
        return true;
    }
    if (!v.is_number()) return false;
    const float f = static_cast<float>(v.get<double>());
    if (!std::isfinite(f)) return false;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%af", static_cast<double>(f));
    out = buf[0] == '-' ? "(" + std::string(buf) + ")" : buf;
    return true;
}

// An out-parameter as the trace writes it: {"ref":V}.
bool isRef(const Json& v) { return v.is_object() && tracediff::member(v, "ref") != nullptr; }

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
            if (!v.is_string()) break;
            return cLiteral(v.get<std::string>());
        case ArgKind::IntRef:
            if (!isRef(v)) break;
            return "&intSlots[" + std::to_string(slots.ints++) + "]";
        case ArgKind::UnsignedRef:
            if (!isRef(v)) break;
            return "&unsignedSlots[" + std::to_string(slots.unsigneds++) + "]";
        case ArgKind::FloatRef:
            if (!isRef(v)) break;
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
        if (std::string(argv[3]) != "--frame" || !integer(std::string(argv[4]), wanted) || wanted < 1)
            return usage();
    }

    std::vector<std::string> raw;
    if (!tracediff::readTraceFile(tracePath, raw)) {
        std::cerr << "floor-gen: cannot read " << tracePath << "\n";
        return 1;
    }
    struct Line {
        long long frame;
        Json call;
        std::size_t number;
    };
    std::vector<Line> lines;
    long long last = -1;
    for (const tracediff::TraceLine& text : tracediff::traceLines(raw)) {
        Json call;
        std::string error;
        long long frame = 0;
        const Json* f = nullptr;
        if (!tracediff::parseCall(text, tracePath, call, error) || (f = tracediff::member(call, "frame")) == nullptr ||
            !integer(*f, frame)) {
            std::cerr << "floor-gen: " << (error.empty() ? tracePath + ":" + std::to_string(text.number) + ": not a trace line" : error) << "\n";
            return 1;
        }
        if (frame != last) {
            if (wanted < 0 || frame == wanted) lines.clear();
            last = frame;
        }
        if (wanted < 0 || frame == wanted) lines.push_back(Line{frame, std::move(call), text.number});
    }
    if (lines.empty()) {
        std::cerr << "floor-gen: " << tracePath << " has no calls" << (wanted > 0 ? " in that frame" : "") << "\n";
        return 1;
    }

    std::ostringstream body;
    Slots slots;
    for (const Line& line : lines) {
        const Json* name = tracediff::member(line.call, "native");
        const Json* args = tracediff::member(line.call, "args");
        const NativeInfo* info = name != nullptr && name->is_string() ? nativeNamed(name->get<std::string>()) : nullptr;
        std::string error;
        if (info == nullptr) error = "not a native of the list";
        else if (args == nullptr || !args->is_array() || args->size() != info->paramCount)
            error = "the arguments do not match " + std::string(info->name);
        body << "    ";
        if (error.empty()) {
            body << info->name << '(';
            for (std::size_t n = 0; n < info->paramCount && error.empty(); ++n)
                body << (n ? ", " : "") << argument(info->params[n], (*args)[n], slots, error);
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
