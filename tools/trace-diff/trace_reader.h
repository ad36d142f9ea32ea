// Reading the trace the simulated host writes: one JSON object a line,
//   {"frame":3,"native":"DRAW_RECT","hash":"0x...","args":[...],"result":null}
// trace-diff compares traces read with it; floor-gen writes a floor plug-in
// from one frame of one. Object keys keep the order in which they were
// written, so that a call shown in a report reads as it does in the trace.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tracediff {

using Json = nlohmann::ordered_json;

// A non-blank line of a trace file, without its line end.
struct TraceLine {
    std::size_t number = 0;  // 1-based line in its file
    std::string raw;
};

// The non-blank lines of a trace, line ends (\r\n or \n) removed.
std::vector<TraceLine> traceLines(const std::vector<std::string>& lines);
// The lines of a trace file; false when it cannot be read.
bool readTraceFile(const std::string& path, std::vector<std::string>& lines);

// One call: false, with `error` naming the file's line, column and reason,
// for a line that is not a JSON object.
bool parseCall(const TraceLine& line, const std::string& name, Json& out, std::string& error);

// A member of a call, or null.
const Json* member(const Json& object, const std::string& key);
// The call's frame, 0 when it has none.
unsigned long frameOf(const Json& call);

}  // namespace tracediff
