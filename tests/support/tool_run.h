// Running the project's command-line tools from a test: a shell command's
// exit status and its standard output and error together.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

struct ToolRun {
    int status;  // the exit status; -1 when the command did not exit by itself
    std::string output;
};

inline ToolRun runCommand(const std::string& command) {
    ToolRun run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

// menu-sim with `arguments`, loading the plug-in built with the tests.
inline ToolRun menuSim(const std::string& arguments) {
    return runCommand(std::string(VEXLOR_MENU_SIM) + " " + arguments + " --plugin " + VEXLOR_TEST_PLUGIN + " 2>&1");
}
