// One frame of the open menu, timed through the simulated host: the
// plug-in's frame (frame drawing, feature work, the page's rows,
// navigation and control suppression) plus the host's own work of
// answering and drawing its native calls. Calls are not recorded.
//
//   menu_bench [--benchmark_filter=REGEX]
//
// The counter natives/frame is the number of native calls in one frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/host.h"
#include "scenario/scenario.h"

namespace {

// Loads the plug-in, opens the menu and activates the main page's row
// `row` (0: stays on the main page), then leaves the menu to redraw.
bool prepare(sim::Host& host, int row, std::string& error) {
    if (!host.load(sim::Host::defaultPluginPath())) {
        error = host.failure();
        return false;
    }
    std::vector<std::string> lines = {"frames 1", "key down VK_NUMPAD4", "key down VK_NUMPAD6", "frames 1",
                                      "key up VK_NUMPAD4", "key up VK_NUMPAD6", "frames 2"};
    for (int n = 1; n < row; ++n) lines.insert(lines.end(), {"key tap VK_NUMPAD2", "frames 1"});
    if (row > 0) lines.insert(lines.end(), {"key tap VK_NUMPAD5", "frames 3"});
    lines.push_back("wait 200");  // every key's release is older than 100 ms: nothing moves any more
    for (const std::string& line : lines) {
        error = sim::runScenarioLine(host, line);
        if (!error.empty() || host.failed()) {
            if (error.empty()) error = host.failure();
            return false;
        }
    }
    return true;
}

void runOpenFrames(benchmark::State& state, int row, const char* title) {
    sim::Host host;
    std::string error;
    if (!prepare(host, row, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    bool found = false;
    for (const sim::DrawnText& t : host.world.screen.frame.texts) found = found || t.text == title;
    if (!found) {
        state.SkipWithError((std::string("the page \"") + title + "\" is not shown").c_str());
        return;
    }
    // One frame with the calls kept, to count them; the timed frames keep none.
    host.calls.clear();
    host.runFrame();
    const double nativesPerFrame = static_cast<double>(host.calls.size());
    host.calls.clear();
    host.keepCalls = false;

    for (auto _ : state) host.runFrame();
    if (host.failed()) state.SkipWithError(host.failure().c_str());
    state.counters["natives/frame"] = nativesPerFrame;
}

void BM_OpenFrameMainPage(benchmark::State& state) { runOpenFrames(state, 0, "VexlorV1"); }
void BM_OpenFrameGameOptionsPage(benchmark::State& state) { runOpenFrames(state, 1, "YouTube: Vexlor"); }

void BM_ClosedFrame(benchmark::State& state) {
    sim::Host host;
    if (!host.load(sim::Host::defaultPluginPath())) {
        state.SkipWithError(host.failure().c_str());
        return;
    }
    host.keepCalls = false;
    host.runFrames(2);
    for (auto _ : state) host.runFrame();
}

BENCHMARK(BM_OpenFrameMainPage);
BENCHMARK(BM_OpenFrameGameOptionsPage);
BENCHMARK(BM_ClosedFrame);

}  // namespace
