// Animated recordings, decoded back as a viewer shows them: the frames a
// pace picks and how long each lasts, each frame's pixels against the
// renderer's picture of that frame (exact where a frame has at most 255
// colours, within a level nearly everywhere where the backdrop has more),
// and menu-sim's --record with its usage errors.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gif_frames.h"
#include "pixels.h"
#include "render/gif.h"
#include "render/render.h"
#include "support/sim_fixture.h"
#include "support/tool_run.h"

namespace {

namespace fs = std::filesystem;
using sim::render::Image;

fs::path scratch(const std::string& name) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string folder = std::string("vexlor-gif-") + test->name() + "-" + std::to_string(::getpid());
    std::replace(folder.begin(), folder.end(), '/', '-');
    const fs::path dir = fs::temp_directory_path() / folder;
    fs::create_directories(dir);
    return dir / name;
}

// How far a decoded picture is from the renderer's: the largest difference
// of any channel, the mean over all channels, and the share of pixels off
// by more than one level in some channel.
struct Difference {
    int largest = 0;
    double mean = 0;
    double beyondOne = 0;
};

Difference difference(const Image& a, const Image& b) {
    Difference d;
    if (a.width != b.width || a.height != b.height || a.pixels.empty()) return {255, 255, 1};
    double sum = 0;
    std::size_t beyond = 0;
    for (std::size_t n = 0; n < a.pixels.size(); ++n) {
        int worst = 0;
        for (int shift : {0, 8, 16}) {
            const int e = std::abs(static_cast<int>((a.pixels[n] >> shift) & 0xFF) -
                                   static_cast<int>((b.pixels[n] >> shift) & 0xFF));
            worst = std::max(worst, e);
            sum += e;
        }
        d.largest = std::max(d.largest, worst);
        if (worst > 1) ++beyond;
    }
    d.mean = sum / (3.0 * static_cast<double>(a.pixels.size()));
    d.beyondOne = static_cast<double>(beyond) / static_cast<double>(a.pixels.size());
    return d;
}

// A recording of the menu over the backdrop, whose gradients and edges hold
// a few thousand colours cut down to 255: the gradients' steps stay within a
// level (no bands); a rare edge pixel between two colours may be further off.
::testing::AssertionResult closeToRenderer(const Image& recorded, const Image& rendered) {
    const Difference d = difference(recorded, rendered);
    if (d.mean <= 0.5 && d.beyondOne <= 0.01 && d.largest <= 16) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "largest " << d.largest << ", mean " << d.mean << ", "
                                         << 100 * d.beyondOne << "% of pixels off by more than 1";
}

Image flat(int width, int height, std::uint32_t rgb) {
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0xFF000000u | rgb);
    return image;
}

void fill(Image& image, int left, int top, int width, int height, std::uint32_t rgb) {
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                         static_cast<std::size_t>(x)] = 0xFF000000u | rgb;
}

TEST(GifWriter, FewColoursAreKeptExactlyAndEachFrameLastsUntilTheNext) {
    Image first = flat(64, 48, 0x141414);
    fill(first, 4, 4, 20, 8, 0xA717AC);
    Image moved = first;
    fill(moved, 4, 4, 20, 8, 0x141414);
    fill(moved, 30, 20, 20, 8, 0xFFFFFF);
    fill(moved, 0, 47, 64, 1, 0x5DB6E5);  // the bottom row and both edges change too
    struct Step {
        const Image* picture;
        std::uint64_t timeMs;
        int delay;  // hundredths: until the next picture, the last for close()'s 64 ms
    };
    const std::vector<Step> steps = {{&first, 1000, 5}, {&moved, 1048, 6}, {&moved, 1112, 5}, {&first, 1160, 6}};

    const fs::path path = scratch("few.gif");
    sim::render::GifWriter writer;
    ASSERT_EQ(writer.open(path.string()), "");
    for (const Step& s : steps) ASSERT_EQ(writer.add(*s.picture, s.timeMs), "");
    ASSERT_EQ(writer.close(64), "");

    const gif_frames::Animation a = gif_frames::read(path.string());
    ASSERT_EQ(a.error, "");
    EXPECT_TRUE(a.loops);
    EXPECT_EQ(a.width, 64);
    EXPECT_EQ(a.height, 48);
    ASSERT_EQ(a.frames.size(), steps.size());
    for (std::size_t n = 0; n < steps.size(); ++n) {
        EXPECT_EQ(difference(a.frames[n].picture, *steps[n].picture).largest, 0) << "frame " << n;
        EXPECT_EQ(a.frames[n].delay, steps[n].delay) << "frame " << n;
    }
    fs::remove_all(path.parent_path());
}

TEST(GifWriter, APictureOfAnotherSizeOrNoPictureAtAllIsAnError) {
    const fs::path path = scratch("sizes.gif");
    sim::render::GifWriter writer;
    ASSERT_EQ(writer.open(path.string()), "");
    ASSERT_EQ(writer.add(flat(8, 8, 0), 0), "");
    EXPECT_NE(writer.add(flat(9, 8, 0), 16), "");
    sim::render::GifWriter empty;
    ASSERT_EQ(empty.open((path.parent_path() / "empty.gif").string()), "");
    EXPECT_EQ(empty.close(40), "no frame ran to record");
    EXPECT_EQ(sim::render::GifWriter().open("/dev/null/no/such.gif"), "cannot make /dev/null/no: Not a directory");
    fs::remove_all(path.parent_path());
}

struct Pace {
    const char* name;
    sim::render::RecordPace pace;
    int frames;        // run, 16 ms each
    std::size_t recorded;
    int comparedEvery;  // every-Nth: frame k of the file is frame k*N of the run; 0: not compared
};

void PrintTo(const Pace& p, std::ostream* out) { *out << p.name; }

class Recording : public SimTest, public ::testing::WithParamInterface<Pace> {};

// The menu opened, then the cursor moved down a row every few frames: every
// frame differs from the one before somewhere, over the backdrop's gradients.
TEST_P(Recording, ThePacePicksTheFramesAndEachMatchesTheRenderersPicture) {
    const Pace& p = GetParam();
    run({"set screen 640x360"});
    const fs::path path = scratch("menu.gif");
    sim::render::Recorder recorder;
    ASSERT_EQ(recorder.start(host, path.string(), p.pace), "");
    std::vector<Image> pictures;  // the renderer's picture after each frame
    const auto record = host.afterFrame;
    host.afterFrame = [&](sim::Host& h) {
        record(h);
        pictures.push_back(sim::render::renderScreen(h.world.screen, sim::render::lastFrameTime(h)));
    };
    run({"frames 2", "key down VK_NUMPAD4", "key down VK_NUMPAD6", "frames 2", "key up VK_NUMPAD4",
         "key up VK_NUMPAD6"});
    while (static_cast<int>(pictures.size()) < p.frames) run({"key tap VK_NUMPAD2", "frames 1"});
    const auto ran = static_cast<int>(pictures.size());
    ASSERT_EQ(recorder.finish(), "");
    EXPECT_FALSE(host.afterFrame) << "the recording is no longer called after it finished";

    const gif_frames::Animation a = gif_frames::read(path.string());
    ASSERT_EQ(a.error, "");
    ASSERT_EQ(a.frames.size(), p.recorded);
    int total = 0;
    for (const gif_frames::Shown& f : a.frames) total += f.delay;
    const int last = p.pace.everyNthFrame > 0 ? p.pace.everyNthFrame * 16 : 1000 / p.pace.framesPerSecond;
    // The file lasts as long as the game time from its first frame, and its last frame one interval more.
    const int recordedMs = (p.pace.everyNthFrame > 0 ? (static_cast<int>(p.recorded) - 1) * last
                                                     : ((ran - 1) * 16 / last) * last) + last;
    EXPECT_NEAR(total * 10, recordedMs, 10);
    for (std::size_t k = 0; k < a.frames.size() && p.comparedEvery > 0; ++k) {
        EXPECT_TRUE(closeToRenderer(a.frames[k].picture, pictures[k * static_cast<std::size_t>(p.comparedEvery)]))
            << "frame " << k;
    }
    fs::remove_all(path.parent_path());
}

INSTANTIATE_TEST_SUITE_P(Paces, Recording,
                         ::testing::Values(Pace{"everyFrame", {1, 0}, 24, 24, 1},
                                           Pace{"everyFifthFrame", {5, 0}, 24, 5, 5},
                                           Pace{"twentyFivePerSecond", {0, 25}, 60, 24, 0}),
                         [](const ::testing::TestParamInfo<Pace>& info) { return std::string(info.param.name); });

TEST(MenuSimRecord, RecordsEveryFrameTheScenarioRanTheLastAsItsScreenshot) {
    const std::string scenario = std::string(VEXLOR_SOURCE_DIR) + "/scenarios/gallery/01-main.txt";
    const fs::path gif = scratch("main.gif"), png = scratch("main.png");
    const ToolRun run = menuSim(scenario + " --summary --record " + gif.string() + " --record-every 1 --screenshot-last " +
                                png.string());
    ASSERT_EQ(run.status, 0) << run.output;
    const std::size_t at = run.output.find("frames: ");
    ASSERT_NE(at, std::string::npos) << run.output;
    const std::size_t frames = std::stoul(run.output.substr(at + 8));

    const gif_frames::Animation a = gif_frames::read(gif.string());
    ASSERT_EQ(a.error, "");
    ASSERT_EQ(a.frames.size(), frames);
    const pixels::Png last = pixels::readPng(png.string());
    ASSERT_GT(last.width, 0);
    EXPECT_TRUE(closeToRenderer(a.frames.back().picture, last.image));
    fs::remove_all(gif.parent_path());
}

TEST(MenuSimRecord, BadRecordingOptionsSayWhatWasWrong) {
    const std::string scenario = std::string(VEXLOR_SOURCE_DIR) + "/scenarios/gallery/01-main.txt";
    const fs::path gif = scratch("bad.gif");
    struct Case {
        std::string arguments;
        int status;
        std::string says;
    };
    const std::vector<Case> cases = {
        {"--record-every 2", 2, "--record-every and --record-fps go with --record FILE.gif"},
        {"--record " + gif.string() + " --record-fps 0", 2, "--record-fps takes a whole number from 1 to 100, not '0'"},
        {"--record " + gif.string() + " --record-every x", 2, "--record-every takes a whole number from 1 to 100000"},
        {"--record " + gif.string() + " --record-every 2 --record-fps 5", 2, "give one of them"},
        {"--record /dev/null/no/such.gif", 1, "--record: cannot make /dev/null/no: Not a directory"},
        {"--record /dev/full", 1, "--record: writing a frame"},
    };
    for (const Case& c : cases) {
        const ToolRun run = menuSim(scenario + " " + c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << "\n" << run.output;
    }
    fs::remove_all(gif.parent_path());
}

}  // namespace
