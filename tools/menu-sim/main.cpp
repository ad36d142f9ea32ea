// menu-sim: runs a scenario in the simulated game and writes what the
// plug-in asked of the game.
//
//   menu-sim SCENARIO [--trace FILE|-] [--plugin PATH] [--summary] [--screenshot-last FILE]
//   menu-sim --help | --version
//
// The plug-in is loaded before the first line (as the game loads it at
// start) and unloaded after the last. In builds with the renderer the
// scenario event `screenshot FILE` writes a PNG of the frame run last, and
// --screenshot-last FILE one of the last frame of the scenario (also when a
// line failed, to show where it stopped). Exit status: 0 when the scenario ran
// to its end, 1 when a line or the simulated game failed or the trace or a
// picture could not be written, 2 on bad usage.
#include <iostream>
#include <string>
#include <vector>

#include "core/host.h"
#include "core/registry.h"
#include "scenario/run.h"
#if defined(VEXLOR_HAVE_RENDER)
#include "render/render.h"
#endif

namespace {
constexpr const char* UsageLines =
    "usage: menu-sim SCENARIO [--trace FILE|-] [--plugin PATH] [--summary] [--screenshot-last FILE]\n"
    "       menu-sim --help | --version\n";

void usage() { std::cerr << UsageLines; }

// --help: the usage line, then every scenario event and setting the
// simulated game knows, with the help text its module registered.
void help() {
    std::cout << UsageLines << "\nScenario events (one a line, # starts a comment):\n";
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

// --version: the release and the plug-in this menu-sim loads unless told otherwise.
void version() {
    std::cout << "menu-sim (VexlorV1) " << VEXLOR_VERSION << "\nplug-in: " << sim::Host::defaultPluginPath() << "\n";
}

bool takesValue(const std::string& option) {
    return option == "--trace" || option == "--plugin" || option == "--screenshot-last";
}
}  // namespace

int main(int argc, char** argv) {
    sim::RunOptions options;
    options.pluginPath = sim::Host::defaultPluginPath();
    for (int n = 1; n < argc; ++n) {
        const std::string arg = argv[n];
        if (arg == "--trace" && n + 1 < argc) {
            options.tracePath = argv[++n];
        } else if (arg == "--plugin" && n + 1 < argc) {
            options.pluginPath = argv[++n];
        } else if (arg == "--screenshot-last" && n + 1 < argc) {
            options.lastPicturePath = argv[++n];
        } else if (arg == "--summary") {
            options.summary = true;
        } else if (arg == "--help" || arg == "-h") {
            help();
            return 0;
        } else if (arg == "--version") {
            version();
            return 0;
        } else if (takesValue(arg)) {
            return badUsage(arg + " needs a value");
        } else if (arg.empty() || arg[0] == '-') {
            return badUsage("unknown option '" + arg + "'");
        } else if (!options.scenario.empty()) {
            return badUsage("one scenario at a time (" + options.scenario + ", then " + arg + ")");
        } else {
            options.scenario = arg;
        }
    }
    if (options.scenario.empty()) return badUsage("no scenario given");
#if !defined(VEXLOR_HAVE_RENDER)
    if (!options.lastPicturePath.empty()) {
        std::cerr << "menu-sim: --screenshot-last: this build has no renderer (it needs Cairo: libcairo2-dev)\n";
        return 2;
    }
#endif

    sim::Host host;
    host.report = &std::cout;
#if defined(VEXLOR_HAVE_RENDER)
    sim::render::installScreenshotHook(host);
#endif
    const std::vector<std::string> failures = sim::runScenarioFromOptions(host, options, std::cout);
    for (const std::string& failure : failures) std::cerr << "menu-sim: " << failure << "\n";
    return failures.empty() ? 0 : 1;
}
