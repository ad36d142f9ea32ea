// menu-sim as a newcomer runs it: the demo scenario of the README's first
// command plays to its end and shows what it is meant to show, a trace is
// written as JSON lines, a bad line or an unknown event fails the run with
// its line number, and a scenario that cannot be read or a bad command line
// fails with a message that says why.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <unistd.h>

#include "support/tool_run.h"

namespace {

namespace fs = std::filesystem;

using SimRun = ToolRun;

fs::path scratch(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("vexlor-menu-sim-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir / name;
}

TEST(MenuSim, TheDemoPlaysToItsEndAndShowsWhatItVisits) {
    const fs::path trace = scratch("demo.jsonl");
    const SimRun run = menuSim(std::string(VEXLOR_SOURCE_DIR) + "/scenarios/demo.txt --trace " + trace.string());
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* shown : {"\"VexlorV1\"", "notification \"VexlorV1 by VexlorVexlor.\"", "\"YouTube: Vexlor\"",
                              "number  \"15\"", "subtitle \"Use Mr ~b~Pistol~s~ for Hax!\"", "\"Menu Position\""})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;

    std::ifstream in(trace);
    std::string line;
    int lines = 0;
    bool hourSet = false;
    while (std::getline(in, line)) {
        ++lines;
        ASSERT_EQ(line.rfind("{\"frame\":", 0), 0u) << line;
        if (line.find("\"native\":\"NETWORK_OVERRIDE_CLOCK_TIME\"") != std::string::npos) {
            EXPECT_NE(line.find("\"args\":[15,0,0]"), std::string::npos) << line;
            hourSet = true;
        }
    }
    EXPECT_GT(lines, 1000);
    EXPECT_TRUE(hourSet) << "the demo steps the hour from 14:37 to 15:00:00";
    fs::remove_all(trace.parent_path());
}

TEST(MenuSim, ABadLineFailsTheRunNamingItsLine) {
    struct Case {
        std::string line;
        const char* message;
    };
    const Case cases[] = {
        {"frames many", "frames: expected a count"},
        {"frames 4294967297", "frames: expected a count from 0 to 2147483647"},
        {"wait 4294967296", "wait: expected milliseconds from 0 to 4294967295"},
        {"waypoint 1e400 0 0", "usage: waypoint X Y Z"},
        {std::string("frames 1\0", 9), "the line holds a NUL byte (at column 9)"},
        {std::string("# a comment \0", 13), "the line holds a NUL byte (at column 13)"},
        {"jump 3", "unknown event 'jump'"},
        {"set no-such-setting 1", "unknown setting 'no-such-setting'"},
        {"key tap VK_NOPE", "unknown key 'VK_NOPE'"},
        {"key tap numpad8", "unknown key 'numpad8'; did you mean VK_NUMPAD8?"},
        {"key down Vk_Escape", "unknown key 'Vk_Escape'; did you mean VK_ESCAPE?"},
        {"pad down 360", "pad: control 360 is outside the game's controls 0 to 359"},
        {"pad up -1", "pad: control -1 is outside"},
    };
    for (const Case& c : cases) {
        const fs::path scenario = scratch("bad.txt");
        std::ofstream(scenario) << "frames 2\n" << c.line << "\nframes 2\n";
        const SimRun run = menuSim(scenario.string());
        EXPECT_EQ(run.status, 1) << c.line;
        EXPECT_NE(run.output.find(":2: "), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
    fs::remove_all(scratch("x").parent_path());
}

// A scenario that cannot be read fails the run and says so; a folder in
// particular, which opens like a file on Linux, is not an empty scenario.
TEST(MenuSim, AScenarioThatCannotBeReadFailsTheRun) {
    const fs::path folder = scratch("a-folder");
    fs::create_directories(folder);
    struct Case {
        std::string path;
        const char* message;
    };
    const Case cases[] = {
        {scratch("missing.txt").string(), "cannot open the scenario"},
        {folder.string(), "cannot read the scenario"},
    };
    for (const Case& c : cases) {
        const SimRun run = menuSim(c.path);
        EXPECT_EQ(run.status, 1) << c.path << "\n" << run.output;
        EXPECT_NE(run.output.find(c.path + ": " + c.message), std::string::npos) << run.output;
    }
    fs::remove_all(folder.parent_path());
}

// A trace that cannot be written fails the run with the reason, whether
// the file cannot be opened or the writes to it fail (a full disk).
TEST(MenuSim, ATraceThatCannotBeWrittenFailsTheRun) {
    const std::string scenario = std::string(VEXLOR_SOURCE_DIR) + "/scenarios/demo.txt";
    const std::string underAFile = "/dev/null/folder/trace.jsonl";
    struct Case {
        std::string trace;
        std::string message;
    };
    const Case cases[] = {
        {"/dev/full", "writing the trace /dev/full failed: No space left on device"},
        {underAFile, "opening the trace " + underAFile + " failed: cannot make /dev/null/folder: Not a directory"},
    };
    for (const Case& c : cases) {
        const SimRun run = menuSim(scenario + " --trace " + c.trace);
        EXPECT_EQ(run.status, 1) << c.trace << "\n" << run.output;
        EXPECT_NE(run.output.find("menu-sim: " + c.message), std::string::npos) << run.output;
    }
    fs::remove_all(scratch("x").parent_path());
}

// A plug-in cut short (a link that stopped half-way) fails to load with the
// usual line, exit 1, wherever the cut falls: in the ELF header, the program
// headers or a segment. A cut past the segments (in the debug sections)
// still loads. A name without a folder is a file of the current folder.
TEST(MenuSim, APlugInCutShortDoesNotLoadAndANameWithoutAFolderIsAFile) {
    const std::string scenario = std::string(VEXLOR_SOURCE_DIR) + "/scenarios/demo.txt";
    std::ifstream in(VEXLOR_TEST_PLUGIN, std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const fs::path cut = scratch("cut.so");
    for (const std::size_t length : {std::size_t{10}, std::size_t{64}, std::size_t{100}, std::size_t{1000},
                                     std::size_t{20000}, std::size_t{30000}}) {
        std::ofstream(cut, std::ios::binary) << whole.substr(0, length);
        const SimRun run = runCommand(std::string(VEXLOR_MENU_SIM) + " " + scenario + " --plugin " + cut.string() + " 2>&1");
        EXPECT_EQ(run.status, 1) << length << " bytes\n" << run.output;
        EXPECT_NE(run.output.find("menu-sim: load " + cut.string() + ": " + cut.string() + ": the file is cut short: it has " +
                                  std::to_string(length) + " bytes, too few for its "),
                  std::string::npos)
            << run.output;
    }
    fs::copy_file(VEXLOR_TEST_PLUGIN, scratch("VexlorV1.so"), fs::copy_options::overwrite_existing);
    const SimRun here = runCommand("cd " + cut.parent_path().string() + " && " + VEXLOR_MENU_SIM + " " + scenario +
                                   " --plugin VexlorV1.so 2>&1");
    EXPECT_EQ(here.status, 0) << here.output;
    fs::remove_all(cut.parent_path());
}

// Every file menu-sim writes may name folders that do not exist yet: the
// trace, the recording, the last picture and a scenario's screenshot alike.
TEST(MenuSim, EveryFileItWritesMakesItsMissingFolders) {
    const fs::path root = scratch("new");
    const fs::path scenario = scratch("shot.txt");
    std::ofstream(scenario) << "frames 3\nscreenshot " << (root / "d" / "shot.png").string() << "\n";
    const SimRun run = menuSim(scenario.string() + " --trace " + (root / "a" / "t.jsonl").string() + " --record " +
                               (root / "b" / "r.gif").string() + " --screenshot-last " + (root / "c" / "last.png").string());
    EXPECT_EQ(run.status, 0) << run.output;
    for (const char* made : {"a/t.jsonl", "b/r.gif", "c/last.png", "d/shot.png"})
        EXPECT_GT(fs::exists(root / made) ? fs::file_size(root / made) : 0u, 0u) << made;
    fs::remove_all(scenario.parent_path());
}

// Bad usage exits with 2 and names what was wrong before the usage line.
TEST(MenuSim, BadUsageSaysWhatIsWrong) {
    const std::string scenario = std::string(VEXLOR_SOURCE_DIR) + "/scenarios/demo.txt";
    struct Case {
        std::string arguments;
        std::string message;
    };
    const Case cases[] = {
        {"", "no scenario given"},
        {scenario + " --bogus", "unknown option '--bogus'"},
        {scenario + " " + scenario, "one scenario at a time"},
        {scenario + " --summary --trace", "--trace needs a value"},
    };
    for (const Case& c : cases) {
        const SimRun run = runCommand(std::string(VEXLOR_MENU_SIM) + " " + c.arguments + " 2>&1");
        EXPECT_EQ(run.status, 2) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find("menu-sim: " + c.message), std::string::npos) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find("usage: menu-sim SCENARIO"), std::string::npos) << run.output;
    }
}

// When the scenario fails and the last picture cannot be written either,
// both are reported: the picture's failure does not hide the scenario's.
TEST(MenuSim, AFailedLastPictureDoesNotHideTheFailedLine) {
    const fs::path scenario = scratch("bad-with-picture.txt");
    std::ofstream(scenario) << "frames 2\njump 3\n";
    const fs::path notAFolder = scratch("not-a-folder");
    std::ofstream(notAFolder) << "a file where the picture's folder should be\n";
    const SimRun run = menuSim(scenario.string() + " --screenshot-last " + (notAFolder / "last.png").string());
    if (run.status == 2 && run.output.find("no renderer") != std::string::npos)
        GTEST_SKIP() << "this menu-sim is built without the renderer";
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(":2: unknown event 'jump'"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--screenshot-last"), std::string::npos) << run.output;
    fs::remove_all(scenario.parent_path());
}

// The usage in docs/scenarios.md is the one menu-sim prints: an option
// added to the tool and not to the guide fails here.
TEST(MenuSim, TheGuideShowsTheUsageTheToolPrints) {
    // Words of the usage lines, without "usage:" and the folder before menu-sim.
    auto words = [](const std::string& lines) {
        std::istringstream in(lines);
        std::string all, word;
        while (in >> word) {
            if (word == "usage:") continue;
            if (const std::size_t tool = word.rfind("/menu-sim"); tool != std::string::npos) word.erase(0, tool + 1);
            all += word + " ";
        }
        return all;
    };
    const SimRun run = menuSim("--help");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string printed = words(run.output.substr(0, run.output.find("\n\n")));

    std::ifstream guide(std::string(VEXLOR_SOURCE_DIR) + "/docs/scenarios.md");
    std::string line, shown;
    bool inUsage = false;
    while (std::getline(guide, line)) {
        const bool usageLine = line.rfind("    ", 0) == 0 && (inUsage || line.find("/menu-sim ") != std::string::npos);
        if (!usageLine && inUsage) break;
        if (usageLine) shown += line + "\n";
        inUsage = usageLine;
    }
    EXPECT_EQ(words(shown), printed) << "docs/scenarios.md shows\n" << shown;
}

}  // namespace

namespace {

// --help lists what the simulated game's modules registered, so a new event
// or setting shows there without anyone editing the tool, and the key names.
TEST(MenuSim, HelpListsEveryModulesEventsAndSettings) {
    const SimRun run = menuSim("--help");
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* listed : {"frames N: run N frames", "select LABEL [up|down] [pad]:", "type TEXT", "player enter-vehicle", "show:",
                               "set NAME VALUE", "pool-peds:", "texture-load-frames:", "seed:", " VK_NUMPAD8 ",
                               " VK_RETURN ", "VK_F12\n", "223 (A)"})
        EXPECT_NE(run.output.find(listed), std::string::npos) << listed << "\n" << run.output;
}

}  // namespace
