// trace-diff: compares two JSON-lines traces of the same scenario (for
// instance menu-sim's on Linux and asi-runner's under Wine) and reports the
// first call that differs, with its frame and native.
//
//   trace-diff FIRST SECOND [--names A,B] [--float-tolerance R] [--ignore KEY]...
//
// Exit status: 0 the traces agree, 1 they differ, 2 bad usage or a file
// that cannot be read or is not a trace.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "trace_compare.h"
#include "trace_file.h"

namespace {
void usage() {
    std::cerr << "usage: trace-diff FIRST SECOND [--names A,B] [--float-tolerance R] [--ignore KEY]...\n";
}

// Bad usage: what was wrong, then the usage line; exit status 2.
int badUsage(const std::string& why) {
    std::cerr << "trace-diff: " << why << "\n";
    usage();
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> files;
    std::string names;
    tracediff::Options options;
    for (int n = 1; n < argc; ++n) {
        const std::string arg = argv[n];
        if (arg == "--names" && n + 1 < argc) {
            names = argv[++n];
        } else if (arg == "--float-tolerance" && n + 1 < argc) {
            char* end = nullptr;
            options.floatTolerance = std::strtod(argv[++n], &end);
            if (end == nullptr || *end != '\0' || !(options.floatTolerance >= 0))
                return badUsage("--float-tolerance needs a number of 0 or more");
        } else if (arg == "--ignore" && n + 1 < argc) {
            options.ignoredKeys.emplace_back(argv[++n]);
        } else if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        } else if (!arg.empty() && arg[0] != '-') {
            files.push_back(arg);
        } else if (arg == "--names" || arg == "--float-tolerance" || arg == "--ignore") {
            return badUsage(arg + " needs a value");
        } else {
            return badUsage("unknown option '" + arg + "'");
        }
    }
    if (files.size() != 2) return badUsage("two traces are needed, " + std::to_string(files.size()) + " given");
    std::string firstName = files[0], secondName = files[1];
    if (!names.empty()) {
        const std::size_t comma = names.find(',');
        if (comma == std::string::npos) {
            usage();
            return 2;
        }
        firstName = names.substr(0, comma);
        secondName = names.substr(comma + 1);
    }
    std::vector<std::string> first, second;
    for (const auto& [path, lines] : {std::pair{files[0], &first}, std::pair{files[1], &second}}) {
        if (!tracediff::readTraceFile(path, *lines)) {
            std::cerr << "trace-diff: cannot read " << path << "\n";
            return 2;
        }
    }
    const tracediff::Result result = tracediff::compareTraces(first, second, firstName, secondName, options);
    if (result.malformed) {
        std::cerr << "trace-diff: " << result.message << "\n";
        return 2;
    }
    std::cout << (result.same ? "" : "trace-diff: ") << result.message << "\n";
    return result.same ? 0 : 1;
}
