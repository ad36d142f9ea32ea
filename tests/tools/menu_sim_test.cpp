// menu-sim as a newcomer runs it: the demo scenario of the README's first
// command plays to its end and shows what it is meant to show, a trace is
// written as JSON lines, and a bad line or an unknown event fails the run
// with its line number.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct SimRun {
    int status;
    std::string output;
};

SimRun menuSim(const std::string& arguments) {
    const std::string command = std::string(VEXLOR_MENU_SIM) + " " + arguments + " --plugin " + VEXLOR_TEST_PLUGIN +
                                " 2>&1";
    SimRun run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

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
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"frames many", "frames: expected a count"},
        {"jump 3", "unknown event 'jump'"},
        {"set no-such-setting 1", "unknown setting 'no-such-setting'"},
        {"key tap VK_NOPE", "unknown key 'VK_NOPE'"},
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

}  // namespace
