// menu-preview: play the menu in a window, without the game.
//
//   menu-preview [--plugin PATH] [--size WxH] [--scenario FILE] [--window-picture FILE.png]
//                [--build | --build-command CMD] [--watch DIR]... [--offscreen]
//                [--renderer opengl|software]
//
// The simulated game runs at real pace (60 frames a second), the plug-in
// (VEXLOR_PLUGIN, or the one built beside the simulator, or --plugin)
// loaded as menu-sim loads it and loaded again whenever its file changes,
// with the input so far replayed into the fresh game. --size is the game's
// screen and the window's first size (1280x720); the window may be
// resized, the picture keeps its aspect. --scenario plays a scenario file
// live first. --build watches the plug-in's sources and rebuilds it when
// they change (the CMake build of its target in the build folder it lies
// in, or --build-command's command; the src/ folder of that build's
// sources, or each --watch folder). --window-picture writes what the
// window showed last as a PNG when the preview ends. --offscreen runs
// without a window (SDL's off-screen driver); without it, no display is an
// error. --renderer picks SDL's renderer for the window; without it the
// preview takes OpenGL unless OpenGL is a software rasteriser (Mesa's
// llvmpipe, as under Xvfb) or missing, and then SDL's software renderer,
// much cheaper there (renderer.h). Closing the window, Ctrl+Q or SIGINT
// (Ctrl+C in the terminal) end it; the plug-in is unloaded as the host
// unloads it at exit, and the frame rate it held and the renderer are
// printed.
// Exit status: 0 after a clean end, 1 when there is no window (no display),
// no build to run, or the picture could not be written, 2 on bad usage.
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>

#include "core/host.h"
#include "preview.h"
#include "render/render.h"
#include "scenario/command_line.h"
#include "scenario/parse.h"

namespace {

volatile std::sig_atomic_t interrupted = 0;

void onSignal(int) { interrupted = 1; }

constexpr const char* Usage =
    "usage: menu-preview [--plugin PATH] [--size WxH] [--scenario FILE] [--window-picture FILE.png]\n"
    "                    [--build | --build-command CMD] [--watch DIR]... [--offscreen]\n"
    "                    [--renderer opengl|software]\n";

int badUsage(const std::string& why) {
    std::cerr << "menu-preview: " << why << "\n" << Usage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    preview::Options options;
    options.pluginPath = sim::Host::defaultPluginPath();
    std::string picturePath;
    sim::RunOptions run;
    run.pluginPath = options.pluginPath;
    std::vector<sim::CommandOption> known = sim::runOptions(run, {"--plugin", "--scenario"});
    known.push_back(sim::valueOption("--window-picture", "FILE.png", picturePath));
    known.push_back(sim::switchOption("--build", options.build));
    known.push_back({"--build-command", "CMD", [&](const std::string& v) {
                         options.build = true;
                         options.buildCommand = v;
                         return std::string();
                     }});
    known.push_back({"--watch", "DIR", [&](const std::string& v) {
                         options.watch.push_back(v);
                         return std::string();
                     }});
    known.push_back(sim::switchOption("--offscreen", options.offscreen));
    known.push_back({"--renderer", "opengl|software", [&](const std::string& v) {
                         if (preview::parseRendererChoice(v, options.renderer)) return std::string();
                         return "--renderer takes opengl or software, not '" + v + "'";
                     }});
    known.push_back({"--size", "WxH", [&](const std::string& v) {
                         long long w = 0, h = 0;
                         if (!sim::parseSize(v, w, h) || w < 16 || h < 16 || w > 8192 || h > 8192)
                             return "--size takes WxH from 16x16 to 8192x8192, not '" + v + "'";
                         options.width = static_cast<int>(w);
                         options.height = static_cast<int>(h);
                         return std::string();
                     }});
    sim::CommandLine line;
    if (const std::string error = sim::parseCommandLine(argc, argv, known, line); !error.empty()) return badUsage(error);
    if (line.help) {
        std::cout << Usage;
        return 0;
    }
    if (line.version) return badUsage("unknown option '--version'");
    if (!line.operands.empty()) return badUsage("unknown argument '" + line.operands.front() + "'");
    options.pluginPath = run.pluginPath;
    options.scenario = run.scenario;

    if (!options.watch.empty() && !options.build) return badUsage("--watch goes with --build or --build-command");
    options.terminal = &std::cerr;

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    int status = 0;
    {
        preview::Preview window(options);
        const std::string error = window.open();
        if (!error.empty()) {
            std::cerr << "menu-preview: " << error << "\n";
            return 1;
        }
        if (options.offscreen) std::cout << "menu-preview: running off-screen, with no window (Ctrl+C ends it)" << std::endl;
        while (!interrupted && window.step()) window.waitForNextFrame();
        if (!picturePath.empty()) {
            const std::string failed = sim::render::writePng(window.windowPicture(), picturePath);
            if (!failed.empty()) {
                std::cerr << "menu-preview: --window-picture: " << failed << "\n";
                status = 1;
            }
        }
        const preview::Pace& pace = window.pace();
        if (pace.frames > 0 && pace.seconds > 0) {
            std::printf("menu-preview: %llu frames in %.1f s: %.1f frames a second; a frame's work %.2f ms, "
                        "its picture %.2f ms on average; renderer %s\n",
                        static_cast<unsigned long long>(pace.frames), pace.seconds,
                        static_cast<double>(pace.frames) / pace.seconds,
                        pace.frameWorkMs / static_cast<double>(pace.frames),
                        pace.renderMs / static_cast<double>(pace.frames), window.rendererName().c_str());
        }
    }  // the plug-in is unloaded here, then the window closes
    std::fflush(stdout);
    return status;
}
