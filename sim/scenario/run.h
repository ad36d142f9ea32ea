// The run of one scenario file as the command-line tools make it (menu-sim
// on Linux, asi-runner under Windows): open the trace, load the plug-in as
// the game does at start, play every line, take the last picture if one was
// asked for, unload, make sure the trace was written, and print the summary.
// The tools differ only in how they load the plug-in (the Host does that)
// and in how they word a failure.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace sim {

class Host;

struct RunOptions {
    std::string scenario;          // the scenario file
    std::string pluginPath;        // the library to load
    std::string tracePath;         // JSON lines of every call: empty for none, "-" for `out`
    std::string lastPicturePath;   // a PNG of the last frame, also when a line failed; empty for none
    bool summary = false;          // frames and native calls per native, printed to `out` after the run
};

// Runs the scenario in `host` and returns what went wrong, in the order it
// happened (a failed line comes before a last picture that could not be
// written); empty when the scenario ran to its end and everything asked for
// was written. A trace that cannot be written fails the run.
std::vector<std::string> runScenarioFromOptions(Host& host, const RunOptions& options, std::ostream& out);

}  // namespace sim
