// menu-sim: runs a scenario in the simulated game and writes what the
// plug-in asked of the game.
//
//   menu-sim SCENARIO [--trace FILE|-] [--plugin PATH] [--summary] [--screenshot-last FILE]
//
// The plug-in is loaded before the first line (as the game loads it at
// start) and unloaded after the last. In builds with the renderer the
// scenario event `screenshot FILE` writes a PNG of the frame run last, and
// --screenshot-last FILE one of the last frame of the scenario (also when a
// line failed, to show where it stopped). Exit status: 0 when the scenario ran
// to its end, 1 when a line or the simulated game failed, 2 on bad usage.
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "core/host.h"
#include "core/registry.h"
#include "scenario/scenario.h"
#if defined(VEXLOR_HAVE_RENDER)
#include "render/render.h"
#endif

namespace {
void usage() {
    std::cerr << "usage: menu-sim SCENARIO [--trace FILE|-] [--plugin PATH] [--summary] [--screenshot-last FILE]\n";
}

// --help: the usage line, then every scenario event and setting the
// simulated game knows, with the help text its module registered.
void help() {
    std::cout << "usage: menu-sim SCENARIO [--trace FILE|-] [--plugin PATH] [--summary] [--screenshot-last FILE]\n"
                 "\nScenario events (one a line, # starts a comment):\n";
    const sim::Registry& r = sim::registry();
    for (const auto& [name, text] : r.commandHelp) std::cout << "  " << text << "\n";
    std::cout << "  set NAME VALUE: change a setting of the simulated game\n\nSettings:\n";
    for (const auto& [name, text] : r.settingHelp) std::cout << "  " << name << ": " << text << "\n";
}

// Bad usage: what was wrong, then the usage line; exit status 2.
int badUsage(const std::string& why) {
    std::cerr << "menu-sim: " << why << "\n";
    usage();
    return 2;
}

bool takesValue(const std::string& option) {
    return option == "--trace" || option == "--plugin" || option == "--screenshot-last";
}
}  // namespace

int main(int argc, char** argv) {
    std::string scenario, tracePath, screenshotPath, pluginPath = sim::Host::defaultPluginPath();
    bool summary = false;
    for (int n = 1; n < argc; ++n) {
        const std::string arg = argv[n];
        if (arg == "--trace" && n + 1 < argc) {
            tracePath = argv[++n];
        } else if (arg == "--plugin" && n + 1 < argc) {
            pluginPath = argv[++n];
        } else if (arg == "--screenshot-last" && n + 1 < argc) {
            screenshotPath = argv[++n];
        } else if (arg == "--summary") {
            summary = true;
        } else if (arg == "--help" || arg == "-h") {
            help();
            return 0;
        } else if (takesValue(arg)) {
            return badUsage(arg + " needs a value");
        } else if (arg.empty() || arg[0] == '-') {
            return badUsage("unknown option '" + arg + "'");
        } else if (!scenario.empty()) {
            return badUsage("one scenario at a time (" + scenario + ", then " + arg + ")");
        } else {
            scenario = arg;
        }
    }
    if (scenario.empty()) return badUsage("no scenario given");
#if !defined(VEXLOR_HAVE_RENDER)
    if (!screenshotPath.empty()) {
        std::cerr << "menu-sim: --screenshot-last: this build has no renderer (it needs Cairo: libcairo2-dev)\n";
        return 2;
    }
#endif

    std::ofstream traceFile;
    sim::Host host;
    host.keepCalls = summary;
    host.report = &std::cout;
#if defined(VEXLOR_HAVE_RENDER)
    sim::render::installScreenshotHook(host);
#endif
    if (tracePath == "-") {
        host.traceOut = &std::cout;
    } else if (!tracePath.empty()) {
        traceFile.open(tracePath, std::ios::binary);
        if (!traceFile) {
            std::cerr << "menu-sim: cannot write " << tracePath << "\n";
            return 2;
        }
        host.traceOut = &traceFile;
    }

    if (!host.load(pluginPath)) {
        std::cerr << "menu-sim: " << host.failure() << "\n";
        return 1;
    }
    const sim::ScenarioError error = sim::runScenarioFile(host, scenario);
    std::string screenshotFailed;
    if (!screenshotPath.empty() && host.screenshot) screenshotFailed = host.screenshot(host, screenshotPath);
    // The scenario's own failure first: a picture that could not be written must not hide it.
    if (!error.empty()) {
        std::cerr << "menu-sim: " << scenario;
        if (error.line != 0) std::cerr << ":" << error.line;
        std::cerr << ": " << error.message << "\n";
    }
    if (!screenshotFailed.empty()) std::cerr << "menu-sim: --screenshot-last: " << screenshotFailed << "\n";
    if (!error.empty() || !screenshotFailed.empty()) return 1;
    host.unload();
    if (host.failed()) {
        std::cerr << "menu-sim: " << host.failure() << "\n";
        return 1;
    }
    if (summary) {
        std::map<std::string, int> counts;
        for (const sim::CallRecord& c : host.calls) ++counts[std::string(c.name())];
        std::cout << "frames: " << host.frame() << ", native calls: " << host.calls.size() << "\n";
        for (const auto& [name, count] : counts) std::cout << "  " << count << "  " << name << "\n";
    }
    return 0;
}
