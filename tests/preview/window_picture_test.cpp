// menu-preview as a person runs it, on an X display of the test's own: keys
// pressed into the window with xdotool open the menu and move its cursor,
// SIGINT ends it cleanly with its frame rate printed, and the window's last
// picture is, pixel for pixel, menu-sim's screenshot of the same keys
// (both at 1280x720, so nothing is scaled).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "../render/pixels.h"
#include "display.h"
#include "support/tool_run.h"

namespace {

namespace fs = std::filesystem;

// menu-preview started in the background, its output into a file.
pid_t startPreview(const std::string& picture, const fs::path& output) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 1);
        dup2(fd, 2);
        execl(VEXLOR_MENU_PREVIEW, VEXLOR_MENU_PREVIEW, "--plugin", VEXLOR_TEST_PLUGIN, "--window-picture",
              picture.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

std::string xdotool(const std::string& arguments) {
    return runCommand("timeout 20 xdotool " + arguments + " 2>&1").output;
}

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

TEST(MenuPreview, KeysIntoTheWindowGiveMenuSimsPictureOfTheSameKeys) {
    OwnDisplay display;
    ASSERT_TRUE(display.up()) << "Xvfb did not start";
    const fs::path folder = fs::temp_directory_path() / ("vexlor-menu-preview-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path window = folder / "window.png", expected = folder / "menu-sim.png", output = folder / "out.txt";

    const pid_t preview = startPreview(window.string(), output);
    ASSERT_GT(preview, 0);
    // Keys go where the pointer is (there is no window manager): over the
    // window, once it is on screen and has run its first frames.
    const std::string id = xdotool("search --sync --onlyvisible --name menu-preview");
    ASSERT_NE(id.find_first_of("0123456789"), std::string::npos) << "the window did not open: " << id;
    xdotool("mousemove --window " + id.substr(0, id.find('\n')) + " 640 360");
    pause(500);
    // Open the menu (keypad 4 and 6 together), then two rows down.
    xdotool("keydown KP_4 keydown KP_6");
    pause(300);
    xdotool("keyup KP_4 keyup KP_6");
    pause(400);
    // Each tap held for a few frames, so that a slow machine still sees it down in a frame of its own.
    for (int n = 0; n < 2; ++n) {
        xdotool("keydown KP_2");
        pause(120);
        xdotool("keyup KP_2");
        pause(300);
    }
    // Until the welcome notification of the first opening has gone (8 s).
    pause(9000);
    ASSERT_EQ(kill(preview, SIGINT), 0);
    int status = -1;
    ASSERT_EQ(waitpid(preview, &status, 0), preview);
    std::stringstream said;
    said << std::ifstream(output).rdbuf();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said.str();
    EXPECT_NE(said.str().find("frames a second"), std::string::npos) << said.str();

    const fs::path scenario = folder / "same-keys.txt";
    std::ofstream(scenario) << "set screen 1280x720\nframes 2\nkey down VK_NUMPAD4\nkey down VK_NUMPAD6\nframes 2\n"
                               "key up VK_NUMPAD4\nkey up VK_NUMPAD6\nframes 10\nkey tap VK_NUMPAD2\nframes 10\n"
                               "key tap VK_NUMPAD2\nframes 10\nwait 9000\n";
    const ToolRun sim = menuSim(scenario.string() + " --screenshot-last " + expected.string());
    ASSERT_EQ(sim.status, 0) << sim.output;

    const pixels::Png shown = pixels::readPng(window.string()), wanted = pixels::readPng(expected.string());
    ASSERT_EQ(shown.width, 1280);
    ASSERT_EQ(shown.height, 720);
    ASSERT_EQ(wanted.width, 1280);
    std::size_t differing = 0;
    pixels::Box where{shown.width, shown.height, -1, -1};
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x) {
            const std::size_t n = static_cast<std::size_t>(y) * 1280 + static_cast<std::size_t>(x);
            if ((shown.image.pixels[n] & 0xFFFFFFu) == (wanted.image.pixels[n] & 0xFFFFFFu)) continue;
            ++differing;
            where = {std::min(where.left, x), std::min(where.top, y), std::max(where.right, x),
                     std::max(where.bottom, y)};
        }
    EXPECT_EQ(differing, 0u) << "pixels differ between the window and menu-sim's screenshot, from (" << where.left
                             << ", " << where.top << ") to (" << where.right << ", " << where.bottom
                             << "); both pictures are kept in " << folder;
    if (differing == 0) fs::remove_all(folder);
}

}  // namespace
