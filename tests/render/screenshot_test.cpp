// Screenshots from scenarios: the `screenshot FILE` event through the
// host's hook, its failures, and menu-sim's --screenshot-last, read back
// from the PNG files they wrote.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "pixels.h"
#include "render/render.h"
#include "support/sim_fixture.h"

namespace {

using namespace pixels;
namespace fs = std::filesystem;

// The colour the title box is expected to have, opaque, so no backdrop is needed to work it out.
constexpr Pixel TitleBox{167, 23, 172};

// A folder of this test's own, removed afterwards.
fs::path scratchFolder() {
    // There is a current test only while one runs, so scratchFolder() must be called from inside a
    // test body.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const fs::path folder = fs::temp_directory_path() /
                            ("vexlor-render-" + std::string(test->name()) + "-" + std::to_string(getpid()));
    // Clears what an earlier run with the same process id may have left. The folder is not created
    // here: one test needs it absent, the other makes it itself.
    fs::remove_all(folder);
    return folder;
}

// Both keys are held together for two frames, then released, with two more frames for the menu to
// show.
const char* const OpenMenu[] = {"key down VK_NUMPAD4", "key down VK_NUMPAD6", "frames 2",
                                "key up VK_NUMPAD4",  "key up VK_NUMPAD6",   "frames 2"};

using Screenshots = SimTest;

TEST_F(Screenshots, EventWritesThePictureOfTheLastFrameMakingItsFolder) {
    sim::render::installScreenshotHook(host);
    const fs::path folder = scratchFolder();
    // Neither `folder` nor `nested` exists yet, so the event has to make one level for the first
    // picture and another for the second.
    const fs::path closed = folder / "closed.png", open = folder / "nested" / "open.png";
    run({"frames 2", "screenshot " + closed.string()});
    for (const char* line : OpenMenu) run({line});
    run({"screenshot " + open.string()});

    const Png before = readPng(closed), after = readPng(open);
    // readPng() gives width 0 for a file it cannot read, so a missing picture stops the test here,
    // before its pixels are sampled.
    ASSERT_EQ(after.width, host.world.screen.width);
    ASSERT_EQ(after.height, host.world.screen.height);
    const Image backdrop = sim::render::renderBackdrop(after.width, after.height);
    EXPECT_TRUE(looksLike(before.image.atFraction(0.065, 0.1175), backdrop.atFraction(0.065, 0.1175), 0))
        << "no menu before it opened";
    EXPECT_TRUE(looksLike(after.image.atFraction(0.065, 0.1175), TitleBox, 1));
    fs::remove_all(folder);
}

TEST_F(Screenshots, EventFailsWithItsReason) {
    // This has to run before the hook is installed, as the same line would find a renderer
    // afterwards.
    EXPECT_NE(sim::runScenarioLine(host, "screenshot x.png").find("no renderer"), std::string::npos)
        << "without a renderer hooked in";
    sim::render::installScreenshotHook(host);
    EXPECT_EQ(sim::runScenarioLine(host, "screenshot"), "usage: screenshot FILE");
    // Folders cannot be created under /proc, even by root, so the write fails whoever runs the
    // test.
    const std::string unwritable = sim::runScenarioLine(host, "screenshot /proc/vexlor-no-such/x.png");
    EXPECT_EQ(unwritable.rfind("screenshot: cannot", 0), 0u) << unwritable;
}

TEST(MenuSimScreenshots, EventAndLastFrameOptionWritePictures) {
    const fs::path folder = scratchFolder();
    // The scenario file is written here before menu-sim starts, so the folder cannot be left for
    // the screenshot event to make.
    fs::create_directories(folder);
    const fs::path scenario = folder / "open.txt";
    const fs::path midway = folder / "midway.png", last = folder / "last.png";
    {
        // The stream lives in a block of its own, so it is flushed and closed before menu-sim
        // reads the file.
        std::ofstream out(scenario);
        // The first picture is taken before the keys that open the menu, and --screenshot-last
        // after them, so only the second may show the title box.
        out << "frames 2\nscreenshot " << midway.string() << "\n";
        for (const char* line : OpenMenu) out << line << "\n";
    }
    const std::string command = std::string(VEXLOR_MENU_SIM) + " " + scenario.string() + " --plugin " +
                                VEXLOR_TEST_PLUGIN + " --screenshot-last " + last.string() + " > " +
                                (folder / "out.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const Png first = readPng(midway), end = readPng(last);
    ASSERT_GT(first.width, 0) << "the screenshot event in menu-sim";
    ASSERT_GT(end.width, 0) << "--screenshot-last";
    EXPECT_FALSE(near(first.image.atFraction(0.065, 0.1175), TitleBox, 1));
    EXPECT_TRUE(looksLike(end.image.atFraction(0.065, 0.1175), TitleBox, 1));
    fs::remove_all(folder);
}

}  // namespace
