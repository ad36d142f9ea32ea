// How long pictures take: a full menu frame rendered, and the whole
// screenshot (render and PNG file), on frames the real plug-in drew in the
// simulated game. Rendering never runs inside the plug-in; these numbers
// are what a screenshot event, a gallery picture or a frame of the preview
// window costs. The preview's budget: an open menu frame at 1280x720 in at
// most 8 ms (BM_RenderMenuFrame/1280x720), well inside a 60 Hz frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/host.h"
#include "render/render.h"
#include "scenario/scenario.h"

namespace {

struct Frame {
    sim::Screen screen;
    std::uint64_t time = 0;
};

const std::vector<std::string> OpenMenu = {"set tick 3600000",  "key down VK_NUMPAD4", "key down VK_NUMPAD6",
                                           "frames 2",          "key up VK_NUMPAD4",   "key up VK_NUMPAD6",
                                           "frames 2"};

// The screen after the plug-in ran `lines` in a fresh simulated game.
Frame frameAfter(const std::vector<std::string>& lines, const std::string& resolution = "1920x1080") {
    sim::Host host;
    const std::vector<std::string> screen = {"set screen " + resolution};
    if (!host.load(sim::Host::defaultPluginPath())) {
        std::fprintf(stderr, "bench_render: %s\n", host.failure().c_str());
        std::exit(1);
    }
    for (const std::vector<std::string>* part : {&screen, &OpenMenu, &lines})
        for (const std::string& line : *part) {
            const std::string error = sim::runScenarioLine(host, line);
            if (!error.empty() || host.failed()) {
                std::fprintf(stderr, "bench_render: %s: %s%s\n", line.c_str(), error.c_str(), host.failure().c_str());
                std::exit(1);
            }
        }
    return {host.world.screen, sim::render::lastFrameTime(host)};
}

// The fullest menu frame: the 18-row game-options page with 14 rows shown,
// indicators, values, the scroll sprite and the welcome notification.
const Frame& gameOptionsFrame() {
    static const Frame frame = frameAfter({"key tap VK_NUMPAD5", "frames 3"});
    return frame;
}

// The same page at the preview window's default size.
const Frame& gameOptionsFrame720() {
    static const Frame frame = frameAfter({"key tap VK_NUMPAD5", "frames 3"}, "1280x720");
    return frame;
}

// The escort's error subtitle over the game-options page: down from row 1
// to "Erstelle Escort", row 12, and select it without a waypoint.
const Frame& subtitleFrame() {
    static const Frame frame = [] {
        std::vector<std::string> lines = {"key tap VK_NUMPAD5", "frames 3"};
        for (int n = 0; n < 9; ++n) lines.insert(lines.end(), {"key tap VK_NUMPAD2", "frames 1"});
        lines.insert(lines.end(), {"key tap VK_NUMPAD5", "frames 5"});
        Frame shown = frameAfter(lines);
        if (shown.screen.subtitleOnScreen(shown.time) == nullptr) {
            std::fprintf(stderr, "bench_render: the escort's error subtitle is not on screen\n");
            std::exit(1);
        }
        return shown;
    }();
    return frame;
}

void BM_RenderBackdrop(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(sim::render::renderBackdrop(1920, 1080).pixels.data());
}
BENCHMARK(BM_RenderBackdrop)->Unit(benchmark::kMillisecond);

void BM_RenderMenuFrame(benchmark::State& state) {
    const Frame& frame = gameOptionsFrame();
    for (auto _ : state) benchmark::DoNotOptimize(sim::render::renderScreen(frame.screen, frame.time).pixels.data());
    state.counters["texts"] = static_cast<double>(frame.screen.frame.texts.size());
}
BENCHMARK(BM_RenderMenuFrame)->Name("BM_RenderMenuFrame/1920x1080")->Unit(benchmark::kMillisecond);

// What the preview pays for a frame: the picture drawn into the one image it keeps.
void BM_RenderMenuFrame720(benchmark::State& state) {
    const Frame& frame = gameOptionsFrame720();
    sim::render::Image image;
    for (auto _ : state) {
        sim::render::renderScreenInto(image, frame.screen, frame.time);
        benchmark::DoNotOptimize(image.pixels.data());
    }
}
BENCHMARK(BM_RenderMenuFrame720)->Name("BM_RenderMenuFrame/1280x720")->Unit(benchmark::kMillisecond);

// The same frame with nothing kept from an earlier picture: the first frame
// of a page, or every frame of one whose texts change (the rainbow).
void BM_RenderMenuFrame720Afresh(benchmark::State& state) {
    const Frame& frame = gameOptionsFrame720();
    sim::render::Image image;
    for (auto _ : state) {
        sim::render::forgetRenderedParts();
        sim::render::renderScreenInto(image, frame.screen, frame.time);
        benchmark::DoNotOptimize(image.pixels.data());
    }
}
BENCHMARK(BM_RenderMenuFrame720Afresh)->Name("BM_RenderMenuFrame/1280x720/afresh")->Unit(benchmark::kMillisecond);

void BM_RenderFrameWithSubtitle(benchmark::State& state) {
    const Frame& frame = subtitleFrame();
    for (auto _ : state) benchmark::DoNotOptimize(sim::render::renderScreen(frame.screen, frame.time).pixels.data());
}
BENCHMARK(BM_RenderFrameWithSubtitle)->Unit(benchmark::kMillisecond);

// What the screenshot event costs: the picture and its PNG file.
void BM_ScreenshotToPng(benchmark::State& state) {
    const Frame& frame = gameOptionsFrame();
    const std::string path =
        (std::filesystem::temp_directory_path() / ("vexlor-bench-" + std::to_string(getpid()) + ".png")).string();
    for (auto _ : state) {
        const std::string error = sim::render::writePng(sim::render::renderScreen(frame.screen, frame.time), path);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_ScreenshotToPng)->Unit(benchmark::kMillisecond);

}  // namespace
