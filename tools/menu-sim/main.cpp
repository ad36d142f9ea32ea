// menu-sim: runs a scenario in the simulated game and writes what the
// plug-in asked of the game.
//
//   menu-sim SCENARIO [--trace FILE|-] [--plugin PATH] [--summary] [--screenshot-last FILE]
//                     [--record FILE.gif [--record-every N | --record-fps F]]
//   menu-sim --help | --version
//
// The plug-in is loaded before the first line (as the game loads it at
// start) and unloaded after the last. In builds with the renderer the
// scenario event `screenshot FILE` writes a PNG of the frame run last, and
// --screenshot-last FILE one of the last frame of the scenario (also when a
// line failed, to show where it stopped). --record FILE.gif writes an
// animated GIF of the frames the scenario ran, each shown for the game time
// until the next one: one frame each 1/F of game time (--record-fps F, 25
// unless told), or every Nth frame (--record-every N). Exit status: 0 when the scenario ran
// to its end, 1 when a line or the simulated game failed or the trace or a
// picture could not be written, 2 on bad usage.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "core/host.h"
#include "core/registry.h"
#include "scenario/command_line.h"
#include "scenario/parse.h"
#include "scenario/run.h"
#include "scenario/scenario.h"
#if defined(VEXLOR_HAVE_RENDER)
#include "render/render.h"
#endif
#if defined(VEXLOR_HAVE_GIF)
#include "render/gif.h"
#endif

namespace {
constexpr const char* UsageLines =
    "usage: menu-sim SCENARIO [--trace FILE|-] [--plugin PATH] [--summary] [--screenshot-last FILE]\n"
    "                         [--record FILE.gif [--record-every N | --record-fps F]]\n"
    "       menu-sim --help | --version\n";

void usage() { std::cerr << UsageLines; }

// The folder that holds scenarios/ and docs/: share/VexlorV1 of an installed
// tree (cmake --install puts it beside bin/), else the source tree this
// menu-sim was built from; empty when neither is there.
std::filesystem::path sharedFiles() {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::filesystem::path installed = program.parent_path().parent_path() / "share/VexlorV1";
        if (std::filesystem::is_directory(installed / "scenarios", ec)) return installed;
    }
    const std::filesystem::path source = VEXLOR_SOURCE_DIR;
    if (std::filesystem::is_directory(source / "scenarios", ec)) return source;
    return {};
}

// --help: the usage line, where the scenarios and documents are, then every
// scenario event and setting the simulated game knows, with the help text
// its module registered.
void help() {
    std::cout << UsageLines << "\n";
    const std::filesystem::path shared = sharedFiles();
    if (shared.empty()) {
        std::cout << "Scenarios and documents: not found (an installed tree has them in share/VexlorV1)\n";
    } else {
        std::cout << "Scenarios to run: " << (shared / "scenarios").string() << " (demo.txt, gallery/*.txt)\n"
                  << "Documents: " << (shared / "docs").string()
                  << " (scenarios.md: the scenario and trace formats)\n";
    }
    std::cout << "\nScenario events (one a line, # starts a comment):\n";
    const sim::Registry& r = sim::registry();
    for (const auto& [name, text] : r.commandHelp) std::cout << "  " << text << "\n";
    std::cout << "  set NAME VALUE: change a setting of the simulated game\n\nSettings:\n";
    for (const auto& [name, text] : r.settingHelp) std::cout << "  " << name << ": " << text << "\n";
    std::cout << "\nKey names (key down|up|tap NAME): a letter A to Z, a digit 0 to 9, a number (0x64, 100), or\n ";
    std::size_t column = 1;
    for (const std::string& name : sim::keyNames()) {
        if (column + 1 + name.size() > 78) {
            std::cout << "\n ";
            column = 1;
        }
        std::cout << " " << name;
        column += 1 + name.size();
    }
    std::cout << "\n\nPad controls (pad down|up N): the game's control numbers 0 to " << sim::HighestPadControl
              << "; the menu reads\n  205 and 206 (the shoulder buttons), 223 (A), 225 (B), 232 and 233 (d-pad up and down),\n"
                 "  189 and 190 (d-pad left and right).\n";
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

// A whole number from `low` to `high`, or -1.
int countIn(const std::string& text, int low, int high) {
    long long value;
    return sim::parseIntIn(text, low, high, value) ? static_cast<int>(value) : -1;
}
}  // namespace

int main(int argc, char** argv) {
    struct RecordPace {
        int everyNthFrame, framesPerSecond;
    };
    std::string recordPath;
    std::optional<RecordPace> pace;
    sim::RunOptions options;
    options.pluginPath = sim::Host::defaultPluginPath();
    std::vector<sim::CommandOption> known =
        sim::runOptions(options, {"--trace", "--plugin", "--summary", "--screenshot-last"});
    known.push_back(sim::valueOption("--record", "FILE.gif", recordPath));
    for (const bool every : {true, false}) {
        const std::string name = every ? "--record-every" : "--record-fps";
        known.push_back({name, every ? "N" : "F", [&, every, name](const std::string& v) {
                             const int value = every ? countIn(v, 1, 100000) : countIn(v, 1, 100);
                             if (value < 0)
                                 return name + " takes a whole number from 1 to " + (every ? "100000" : "100") +
                                        ", not '" + v + "'";
                             if (pace) return std::string("--record-every and --record-fps choose the same thing; give one of them");
                             pace = every ? RecordPace{value, 0} : RecordPace{0, value};
                             return std::string();
                         }});
    }
    sim::CommandLine line;
    if (const std::string error = sim::parseCommandLine(argc, argv, known, line); !error.empty()) return badUsage(error);
    if (line.help) {
        help();
        return 0;
    }
    if (line.version) {
        version();
        return 0;
    }
    if (const std::string error = sim::takeScenario(line, options); !error.empty()) return badUsage(error);
    if (pace && recordPath.empty()) return badUsage("--record-every and --record-fps go with --record FILE.gif");
#if !defined(VEXLOR_HAVE_RENDER)
    if (!options.lastPicturePath.empty()) {
        std::cerr << "menu-sim: --screenshot-last: this build has no renderer (it needs Cairo: libcairo2-dev)\n";
        return 2;
    }
#endif
#if !defined(VEXLOR_HAVE_GIF)
    if (!recordPath.empty()) {
        std::cerr << "menu-sim: --record: this build has no GIF writer (it needs Cairo and giflib: libgif-dev)\n";
        return 2;
    }
#endif

    sim::Host host;
    host.report = &std::cout;
#if defined(VEXLOR_HAVE_RENDER)
    sim::render::installScreenshotHook(host);
#endif
#if defined(VEXLOR_HAVE_GIF)
    sim::render::Recorder recorder;
    if (!recordPath.empty()) {
        sim::render::RecordPace chosen;
        if (pace) chosen = {pace->everyNthFrame, pace->framesPerSecond};
        const std::string error = recorder.start(host, recordPath, chosen);
        if (!error.empty()) {
            std::cerr << "menu-sim: --record: " << error << "\n";
            return 1;
        }
    }
#endif
    std::vector<std::string> failures = sim::runScenarioFromOptions(host, options, std::cout);
#if defined(VEXLOR_HAVE_GIF)
    if (!recordPath.empty()) {
        const std::string error = recorder.finish();
        if (!error.empty()) failures.push_back("--record: " + error);
    }
#endif
    for (const std::string& failure : failures) std::cerr << "menu-sim: " << failure << "\n";
    return failures.empty() ? 0 : 1;
}
