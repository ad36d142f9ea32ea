// Comparing two traces of the same scenario, one JSON object a line as the
// simulated host writes them: the same native calls with the same arguments
// and results in the same frames, call by call.
//
// Integers and texts must match exactly. A number written with a fraction or
// an exponent is a float, and two floats count as equal within a relative
// tolerance: the Windows and Linux builds use different maths libraries, so
// a sine may differ in its last bit. Object keys named in `ignoredKeys` (for
// a field that holds an address) are left out on both sides. Lines of the
// same text are the same call and are not read further, so agreeing traces
// of a few hundred thousand calls compare in a fraction of a second.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tracediff {

struct Options {
    double floatTolerance = 1e-5;  // relative, with an absolute floor of the same size
    std::vector<std::string> ignoredKeys;
};

struct Result {
    bool same = false;
    bool malformed = false;  // a line that had to be read and is not a JSON object; `message` says which
    std::size_t calls = 0;   // calls compared (the common length)
    std::size_t floatsWithinTolerance = 0;  // floats that differed, but within the tolerance
    unsigned long lastFrame = 0;
    std::string message;  // for people: what differs first, or a short summary
};

Result compareTraces(const std::vector<std::string>& left, const std::vector<std::string>& right,
                     const std::string& leftName, const std::string& rightName, const Options& options = {});

}  // namespace tracediff
