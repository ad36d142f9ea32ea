/*
 * Matches the words of argv against a list of CommandOption entries and builds the entries for
 * RunOptions. Values go straight to their fields: the entries made here hold references into the
 * caller's object, so it has to outlive the list. takeScenario works on the operands
 * parseCommandLine has collected, so it comes after it.
 */
#include "scenario/command_line.h"

#include <utility>

namespace sim {

std::string parseCommandLine(int argc, char** argv, const std::vector<CommandOption>& options, CommandLine& line) {
    for (int n = 1; n < argc; ++n) {
        const std::string arg = argv[n];
        // Asked for help or the version, the tool answers that and nothing else.
        if (arg == "--help" || arg == "-h") {
            line.help = true;
            return {};
        }
        if (arg == "--version") {
            line.version = true;
            return {};
        }
        // A lone "-" counts as an option here, but in `--trace -` the option before it has already
        // taken it as its value.
        if (arg.empty() || arg[0] != '-') {
            line.operands.push_back(arg);
            continue;
        }
        const CommandOption* option = nullptr;
        // The search runs to the end of the list, so of two options with one name the later wins.
        for (const CommandOption& o : options)
            if (o.name == arg) option = &o;
        if (option == nullptr) return "unknown option '" + arg + "'";
        std::string value;
        if (!option->value.empty()) {
            if (n + 1 >= argc) return arg + " needs a value";
            // The next word is the value whatever it looks like: `--trace --help` stores "--help"
            // as the path.
            value = argv[++n];
        }
        if (std::string error = option->take(value); !error.empty()) return error;
    }
    return {};
}

CommandOption valueOption(std::string name, std::string value, std::string& field) {
    return {std::move(name), std::move(value), [&field](const std::string& v) {
                field = v;
                return std::string();
            }};
}

CommandOption switchOption(std::string name, bool& field) {
    return {std::move(name), "", [&field](const std::string&) {
                field = true;
                return std::string();
            }};
}

std::vector<CommandOption> runOptions(RunOptions& run, std::initializer_list<std::string_view> names) {
    std::vector<CommandOption> chosen;
    for (const std::string_view name : names) {
        if (name == "--trace") chosen.push_back(valueOption("--trace", "FILE|-", run.tracePath));
        else if (name == "--plugin") chosen.push_back(valueOption("--plugin", "PATH", run.pluginPath));
        else if (name == "--summary") chosen.push_back(switchOption("--summary", run.summary));
        else if (name == "--screenshot-last") chosen.push_back(valueOption("--screenshot-last", "FILE", run.lastPicturePath));
        else if (name == "--scenario") chosen.push_back(valueOption("--scenario", "FILE", run.scenario));
    }
    return chosen;
}

std::string takeScenario(const CommandLine& line, RunOptions& run, bool optional) {
    if (line.operands.size() > 1)
        return "one scenario at a time (" + line.operands[0] + ", then " + line.operands[1] + ")";
    // With `optional`, run.scenario keeps what it held, such as the value of --scenario.
    if (line.operands.empty()) return optional ? std::string() : std::string("no scenario given");
    run.scenario = line.operands[0];
    return {};
}

}  // namespace sim
