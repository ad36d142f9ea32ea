/*
 * Turns the text of a trace into JSON calls in stages, so that a caller can work on raw lines and
 * parse just those it needs. File lines are read as they stand, then stripped and numbered, then
 * parsed one at a time into an object whose members can be looked up. Failures come back as false
 * or null.
 */
#include "trace_reader.h"

#include <fstream>

namespace tracediff {

std::vector<TraceLine> traceLines(const std::vector<std::string>& lines) {
    std::vector<TraceLine> out;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        std::string line = lines[n];
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        out.push_back({n + 1, std::move(line)});
    }
    return out;
}

// Appends to `lines` without clearing it. Binary mode leaves any \r in place for traceLines to
// strip.
bool readTraceFile(const std::string& path, std::vector<std::string>& lines) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    // Reaching the end also stops getline, so only bad() marks a failed read.
    return !in.bad();
}

bool parseCall(const TraceLine& line, const std::string& name, Json& out, std::string& error) {
    const std::string where = name + " line " + std::to_string(line.number);
    try {
        out = Json::parse(line.raw);
    } catch (const Json::parse_error& e) {
        // what() reads "[json.exception.parse_error.101] parse error at line 1,
        // column 35: syntax error ..."; the reason is what follows the place.
        const std::string what = e.what();
        const std::size_t reason = what.find(": ");
        error = where + ", column " + std::to_string(e.byte) + ": " +
                (reason == std::string::npos ? what : what.substr(reason + 2));
        return false;
    } catch (const Json::exception& e) {
        // A number beyond a double (1e400, 400 digits): "[json.exception.out_of_range.406]
        // number overflow parsing '1e400'"; the reason is what follows the bracket.
        const std::string what = e.what();
        const std::size_t reason = what.find("] ");
        error = where + ": " + (reason == std::string::npos ? what : what.substr(reason + 2));
        return false;
    }
    // Valid JSON such as `[1]` or `7` parses without throwing; `out` then still holds that value.
    if (!out.is_object()) {
        error = where + ": not a JSON object";
        return false;
    }
    return true;
}

// The pointer refers into `object` and must not outlive it.
const Json* member(const Json& object, const std::string& key) {
    const auto found = object.find(key);
    return found != object.end() ? &*found : nullptr;
}

unsigned long frameOf(const Json& call) {
    const Json* frame = member(call, "frame");
    // A negative, fractional or text frame also gives 0.
    return frame != nullptr && frame->is_number_unsigned() ? frame->get<unsigned long>() : 0;
}

}  // namespace tracediff
