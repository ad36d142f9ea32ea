// The one command-line parser of the tools that play scenarios (menu-sim,
// asi-runner, menu-preview): the options a tool lists, their values, and
// the mistakes worded alike for all three.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenario/command_line.h"

namespace {

struct Parsed {
    std::string error;
    sim::RunOptions run;
    sim::CommandLine line;
    int size = 0;
};

// Parses `words` (the program name first) against the shared options and
// one of a tool's own, which refuses a size of 0.
Parsed parse(std::vector<std::string> words) {
    Parsed p;
    std::vector<sim::CommandOption> known = sim::runOptions(p.run, {"--trace", "--plugin", "--summary"});
    known.push_back({"--size", "N", [&p](const std::string& v) {
                         if (v == "0") return std::string("--size must not be 0");
                         p.size = std::stoi(v);
                         return std::string();
                     }});
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    p.error = sim::parseCommandLine(static_cast<int>(argv.size()), argv.data(), known, p.line);
    return p;
}

TEST(CommandLine, ReadsTheOptionsAToolListsAndWordsEachMistake) {
    const struct {
        std::vector<std::string> words;
        std::string error;
    } cases[] = {
        {{"tool", "a.txt", "--trace", "-", "--summary", "--size", "7"}, ""},
        {{"tool", "a.txt", "--trace"}, "--trace needs a value"},
        {{"tool", "--bogus", "a.txt"}, "unknown option '--bogus'"},
        {{"tool", "--size", "0"}, "--size must not be 0"},
        {{"tool", "--screenshot-last", "x.png"}, "unknown option '--screenshot-last'"},  // not taken by this tool
        {{"tool", "--help", "--bogus"}, ""},  // help is answered, nothing after it read
    };
    for (const auto& c : cases) EXPECT_EQ(parse(c.words).error, c.error) << c.words.size() << " words";

    const Parsed p = parse({"tool", "a.txt", "--plugin", "p.so", "--trace", "-", "--summary", "--size", "7"});
    EXPECT_EQ(p.line.operands, std::vector<std::string>{"a.txt"});
    EXPECT_EQ(p.run.pluginPath, "p.so");
    EXPECT_EQ(p.run.tracePath, "-");
    EXPECT_TRUE(p.run.summary);
    EXPECT_EQ(p.size, 7);
    EXPECT_TRUE(parse({"tool", "-h"}).line.help);
    EXPECT_TRUE(parse({"tool", "--version"}).line.version);
}

TEST(CommandLine, TheScenarioIsTheOneOperand) {
    Parsed one = parse({"tool", "a.txt"});
    EXPECT_EQ(sim::takeScenario(one.line, one.run), "");
    EXPECT_EQ(one.run.scenario, "a.txt");
    Parsed two = parse({"tool", "a.txt", "b.txt"});
    EXPECT_EQ(sim::takeScenario(two.line, two.run), "one scenario at a time (a.txt, then b.txt)");
    Parsed none = parse({"tool"});
    EXPECT_EQ(sim::takeScenario(none.line, none.run), "no scenario given");
    EXPECT_EQ(sim::takeScenario(none.line, none.run, true), "") << "a tool with other modes may take none";
}

}  // namespace
