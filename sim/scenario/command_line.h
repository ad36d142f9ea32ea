// The command lines of the tools that play scenarios in the simulated game
// (menu-sim, asi-runner under Windows, menu-preview): each tool lists the
// options it takes, each with what it does with its value, and one parser
// reads the command line against that list, so that the three take the
// options they share (those of RunOptions) alike and word every mistake
// alike.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/run.h"

namespace sim {

struct CommandOption {
    std::string name;   // "--trace"
    std::string value;  // what its value is, for the usage line ("FILE|-"); empty for a switch
    // Takes the value (empty for a switch); returns what is wrong with it, or empty.
    std::function<std::string(const std::string& value)> take;
};

// What the command line holds besides its options.
struct CommandLine {
    std::vector<std::string> operands;  // the words that are not options (a scenario file)
    bool help = false;                  // --help or -h
    bool version = false;               // --version
};

// Reads argv[1] on, up to --help, -h or --version. Returns empty, or the
// first mistake: "--trace needs a value", "unknown option '--bogus'", or
// what an option's take() said.
std::string parseCommandLine(int argc, char** argv, const std::vector<CommandOption>& options, CommandLine& line);

// An option whose value is stored in `field`, and a switch that sets `field`.
CommandOption valueOption(std::string name, std::string value, std::string& field);
CommandOption switchOption(std::string name, bool& field);

// The options of RunOptions, by name, that a tool takes: --trace FILE|-,
// --plugin PATH, --summary, --screenshot-last FILE, and --scenario FILE for
// a tool that takes the scenario as an option rather than an operand.
std::vector<CommandOption> runOptions(RunOptions& run, std::initializer_list<std::string_view> names);

// The scenario among the operands: "no scenario given" or "one scenario at
// a time (A, then B)" when there is not exactly one; empty when `optional`
// allows none.
std::string takeScenario(const CommandLine& line, RunOptions& run, bool optional = false);

}  // namespace sim
