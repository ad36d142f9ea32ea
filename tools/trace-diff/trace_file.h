// The lines of a trace file, before any of them is read as JSON: what a
// program that only hands traces on needs (trace-diff's main), without the
// JSON library's headers (trace_reader.h reads the calls).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tracediff {

// A non-blank line of a trace file, without its line end.
struct TraceLine {
    std::size_t number = 0;  // 1-based line in its file
    std::string raw;
};

// The non-blank lines of a trace, line ends (\r\n or \n) removed.
std::vector<TraceLine> traceLines(const std::vector<std::string>& lines);
// The lines of a trace file; false when it cannot be read.
bool readTraceFile(const std::string& path, std::vector<std::string>& lines);

}  // namespace tracediff
