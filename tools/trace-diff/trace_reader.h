// Reading the trace the simulated host writes: one JSON object a line,
//   {"frame":3,"native":"DRAW_RECT","hash":"0x...","args":[...],"result":null}
// trace-diff compares traces read with it; floor-gen writes a floor plug-in
// from one frame of one. Object keys keep the order in which they were
// written, so that a call shown in a report reads as it does in the trace.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "trace_file.h"

namespace tracediff {

using Json = nlohmann::ordered_json;

// One call: false, with `error` naming the file's line, column and reason,
// for a line that is not a JSON object.
bool parseCall(const TraceLine& line, const std::string& name, Json& out, std::string& error);

// A member of a call, or null.
const Json* member(const Json& object, const std::string& key);
// The call's frame, 0 when it has none.
unsigned long frameOf(const Json& call);

}  // namespace tracediff
