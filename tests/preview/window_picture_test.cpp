// menu-preview as a person runs it: on an X display of the test's own,
// keys pressed into the window with xdotool open the menu and move its
// cursor, SIGINT ends it cleanly with its frame rate printed, and the
// window's last picture is, pixel for pixel, menu-sim's screenshot of the
// same keys (both at 1280x720, so nothing is scaled). Without a display it
// ends at once with status 1 and says how to get one; off-screen only when
// asked for.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../render/pixels.h"
#include "display.h"
#include "support/tool_run.h"
#include "x_window.h"

namespace {

namespace fs = std::filesystem;

struct Running {
    pid_t pid = -1;
    fs::path output;
    std::string said() const {
        std::stringstream text;
        text << std::ifstream(output).rdbuf();
        return text.str();
    }
    // SIGINT, as Ctrl+C in the terminal; the exit status, -1 if it did not exit by itself.
    int interrupt() {
        if (kill(pid, SIGINT) != 0) return -1;
        int status = -1;
        if (waitpid(pid, &status, 0) != pid) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

// menu-preview started in the background with `arguments`, its output into
// a file, the environment's variables in `unset` removed first.
Running startPreview(const std::vector<std::string>& arguments, const fs::path& output,
                     const std::vector<std::string>& unset = {}) {
    std::vector<std::string> words = {VEXLOR_MENU_PREVIEW, "--plugin", VEXLOR_TEST_PLUGIN};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const pid_t test = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        // Ended (cleanly, as by Ctrl+C) when the test is killed.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != test) _exit(1);
        for (const std::string& name : unset) unsetenv(name.c_str());
        const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 1);
        dup2(fd, 2);
        execv(VEXLOR_MENU_PREVIEW, argv.data());
        _exit(127);
    }
    return {pid, output};
}

std::string xdotool(const std::string& arguments) {
    return runCommand("timeout 60 xdotool " + arguments + " 2>&1").output;
}

// Whether `shown` has the pixels of `wanted` in the part from (0, 0) to the
// fractions (right, bottom) of the picture.
bool samePixels(const sim::render::Image& shown, const sim::render::Image& wanted, double right = 1, double bottom = 1) {
    if (shown.width != wanted.width || shown.height != wanted.height) return false;
    const int width = static_cast<int>(right * shown.width), height = static_cast<int>(bottom * shown.height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t n = static_cast<std::size_t>(y) * static_cast<std::size_t>(shown.width) +
                                  static_cast<std::size_t>(x);
            if ((shown.pixels[n] & 0xFFFFFFu) != (wanted.pixels[n] & 0xFFFFFFu)) return false;
        }
    return true;
}

TEST(MenuPreview, KeysIntoTheWindowGiveMenuSimsPictureOfTheSameKeys) {
    OwnDisplay display;
    ASSERT_TRUE(display.up()) << "Xvfb did not start";
    const fs::path folder = fs::temp_directory_path() / ("vexlor-menu-preview-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path window = folder / "window.png", output = folder / "out.txt";

    // menu-sim's pictures of the same keys: before them, the menu opened, one
    // row down, two rows down, and at last with the welcome notification of
    // the first opening gone (8 s).
    const fs::path scenario = folder / "same-keys.txt";
    std::ofstream(scenario) << "set screen 1280x720\nframes 2\nscreenshot " << (folder / "0.png").string()
                            << "\nkey down VK_NUMPAD4\nkey down VK_NUMPAD6\nframes 2\nkey up VK_NUMPAD4\n"
                               "key up VK_NUMPAD6\nframes 10\nscreenshot " << (folder / "1.png").string()
                            << "\nkey tap VK_NUMPAD2\nframes 10\nscreenshot " << (folder / "2.png").string()
                            << "\nkey tap VK_NUMPAD2\nframes 10\nscreenshot " << (folder / "3.png").string()
                            << "\nwait 9000\n";
    const ToolRun sim = menuSim(scenario.string() + " --screenshot-last " + (folder / "last.png").string());
    ASSERT_EQ(sim.status, 0) << sim.output;
    std::vector<sim::render::Image> wanted;
    for (const char* name : {"0.png", "1.png", "2.png", "3.png", "last.png"})
        wanted.push_back(pixels::readPng((folder / name).string()).image);

    Running preview = startPreview({"--window-picture", window.string()}, output);
    ASSERT_GT(preview.pid, 0);
    // Keys go where the pointer is (there is no window manager): over the window, once it is on screen.
    const std::string found = xdotool("search --sync --onlyvisible --name menu-preview");
    ASSERT_NE(found.find_first_of("0123456789"), std::string::npos) << "the window did not open: " << found;
    const std::string id = found.substr(0, found.find('\n'));
    xdotool("mousemove --window " + id + " 640 360");
    XWindowPixels x(display.name());
    ASSERT_TRUE(x.open());
    const unsigned long shownIn = std::stoul(id);
    // The menu's part of the screen: the welcome notification (lower left) comes and goes meanwhile.
    const auto menuShows = [](const sim::render::Image& picture) {
        return [wanted = &picture](const sim::render::Image& shown) { return samePixels(shown, *wanted, 0.35, 0.5); };
    };
    // Waits for a step's picture; if it does not come, keeps the window's last picture beside menu-sim's.
    const auto shows = [&](const std::function<bool(const sim::render::Image&)>& done, const char* step) {
        sim::render::Image last;
        if (x.waitFor(shownIn, done, 60, &last)) return testing::AssertionSuccess();
        const fs::path kept = folder / (std::string("window-") + step + ".png");
        const std::string written = last.pixels.empty() ? "nothing could be read" : sim::render::writePng(last, kept);
        return testing::AssertionFailure() << "the window's last picture (" << last.width << "x" << last.height
                                           << "): " << (written.empty() ? kept.string() : written)
                                           << "; the preview said: " << preview.said();
    };
    ASSERT_TRUE(shows(menuShows(wanted[0]), "first")) << "the first frame was drawn";
    // Open the menu (keypad 4 and 6 together, held until it shows), then two rows down, a tap each.
    xdotool("keydown KP_4 keydown KP_6");
    ASSERT_TRUE(shows(menuShows(wanted[1]), "opened")) << "the menu opened";
    xdotool("keyup KP_4 keyup KP_6");
    xdotool("key KP_2");
    ASSERT_TRUE(shows(menuShows(wanted[2]), "row2")) << "the cursor on row 2";
    xdotool("key KP_2");
    ASSERT_TRUE(shows(menuShows(wanted[3]), "row3")) << "the cursor on row 3";
    ASSERT_TRUE(shows([&](const sim::render::Image& shown) { return samePixels(shown, wanted[4]); }, "last"))
        << "the notification went";

    ASSERT_EQ(preview.interrupt(), 0) << preview.said();
    EXPECT_NE(preview.said().find("frames a second"), std::string::npos) << preview.said();

    // The picture menu-preview wrote as it ended.
    const pixels::Png shown = pixels::readPng(window.string());
    ASSERT_EQ(shown.width, 1280);
    ASSERT_EQ(shown.height, 720);
    std::size_t differing = 0;
    pixels::Box where{shown.width, shown.height, -1, -1};
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x) {
            const std::size_t n = static_cast<std::size_t>(y) * 1280 + static_cast<std::size_t>(x);
            if ((shown.image.pixels[n] & 0xFFFFFFu) == (wanted[4].pixels[n] & 0xFFFFFFu)) continue;
            ++differing;
            where = {std::min(where.left, x), std::min(where.top, y), std::max(where.right, x),
                     std::max(where.bottom, y)};
        }
    EXPECT_EQ(differing, 0u) << "pixels differ between the window and menu-sim's screenshot, from (" << where.left
                             << ", " << where.top << ") to (" << where.right << ", " << where.bottom
                             << "); both pictures are kept in " << folder;
    if (differing == 0) fs::remove_all(folder);
}

// Each renderer shows the same picture, menu-sim's; the exit line names the
// renderer. On Xvfb, OpenGL is Mesa's software rasteriser, so the preview
// picks the software renderer unless told otherwise.
TEST(MenuPreview, EachRendererShowsMenuSimsPictureAndTheExitLineNamesIt) {
    OwnDisplay display;
    ASSERT_TRUE(display.up()) << "Xvfb did not start";
    const fs::path folder = fs::temp_directory_path() / ("vexlor-renderers-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path scenario = folder / "first.txt";
    std::ofstream(scenario) << "set screen 1280x720\nframes 2\n";
    const ToolRun sim = menuSim(scenario.string() + " --screenshot-last " + (folder / "first.png").string());
    ASSERT_EQ(sim.status, 0) << sim.output;
    const sim::render::Image wanted = pixels::readPng((folder / "first.png").string()).image;
    XWindowPixels x(display.name());
    ASSERT_TRUE(x.open());

    struct Case {
        std::vector<std::string> arguments;
        const char* exitLineSays;
    };
    const Case cases[] = {
        {{}, "renderer software (OpenGL here is "},
        {{"--renderer", "software"}, "renderer software (--renderer software)"},
        {{"--renderer", "opengl"}, "renderer opengl ("},
    };
    for (const Case& c : cases) {
        const std::string named = c.arguments.empty() ? "no --renderer" : c.arguments.back();
        SCOPED_TRACE(named);
        const fs::path picture = folder / (named + ".png");
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--window-picture", picture.string()});
        Running preview = startPreview(arguments, folder / (named + ".txt"));
        ASSERT_GT(preview.pid, 0);
        const std::string found = xdotool("search --sync --onlyvisible --name menu-preview");
        ASSERT_NE(found.find_first_of("0123456789"), std::string::npos) << "no window: " << found << preview.said();
        EXPECT_TRUE(x.waitFor(std::stoul(found.substr(0, found.find('\n'))),
                              [&](const sim::render::Image& shown) { return samePixels(shown, wanted, 0.35, 0.5); }, 60))
            << preview.said();
        ASSERT_EQ(preview.interrupt(), 0) << preview.said();
        EXPECT_NE(preview.said().find(c.exitLineSays), std::string::npos) << preview.said();
        const pixels::Png shown = pixels::readPng(picture.string());
        EXPECT_TRUE(samePixels(shown.image, wanted, 0.35, 0.5)) << "what the window showed last: " << picture;
    }
    if (!HasFailure()) fs::remove_all(folder);
}

TEST(MenuPreview, WithoutADisplayItEndsWithStatus1AndSaysHowToGetOne) {
    int unused = 4711;  // a display number no X server listens on
    while (fs::exists("/tmp/.X11-unix/X" + std::to_string(unused))) ++unused;
    struct Case {
        const char* name;
        std::string environment;
    };
    const std::vector<Case> cases = {
        {"no DISPLAY", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"},
        {"a DISPLAY with no X server", "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:" + std::to_string(unused)},
        {"SDL's off-screen driver, not asked for", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen"},
    };
    for (const Case& c : cases) {
        const ToolRun run = runCommand("timeout 60 " + c.environment + " " + VEXLOR_MENU_PREVIEW + " --plugin " +
                                       VEXLOR_TEST_PLUGIN + " 2>&1");
        EXPECT_EQ(run.status, 1) << c.name << ": " << run.output;
        for (const char* what : {"no display", "xvfb-run", "DISPLAY", "--offscreen"})
            EXPECT_NE(run.output.find(what), std::string::npos) << c.name << ": says " << what << ": " << run.output;
        EXPECT_EQ(run.output.find("XDG_RUNTIME_DIR"), std::string::npos) << c.name << ": " << run.output;
    }
}

// A window size is two decimal numbers within the limits; one too large for
// an int used to wrap round (4294967312 opened a window 16 wide).
TEST(MenuPreview, AWindowSizeThatDoesNotFitIsBadUsage) {
    for (const char* size : {"4294967312x720", "1280x99999999999999999999", "+640x480", "0x10x10", "640x480x", "1e3x720"}) {
        const ToolRun run = runCommand(std::string("timeout 60 ") + VEXLOR_MENU_PREVIEW + " --offscreen --size " + size +
                                       " --plugin " + VEXLOR_TEST_PLUGIN + " 2>&1");
        EXPECT_EQ(run.status, 2) << size << ": " << run.output;
        EXPECT_NE(run.output.find(std::string("--size takes WxH from 16x16 to 8192x8192, not '") + size + "'"),
                  std::string::npos)
            << run.output;
    }
}

TEST(MenuPreview, OffScreenWhenAskedForItRunsWithoutADisplayAndEndsCleanly) {
    const fs::path folder = fs::temp_directory_path() / ("vexlor-offscreen-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path picture = folder / "window.png";
    Running preview = startPreview({"--offscreen", "--window-picture", picture.string()}, folder / "out.txt",
                                   {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    ASSERT_GT(preview.pid, 0);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (preview.said().find("running off-screen") == std::string::npos && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_NE(preview.said().find("running off-screen"), std::string::npos) << preview.said();
    ASSERT_EQ(preview.interrupt(), 0) << preview.said();
    const pixels::Png shown = pixels::readPng(picture.string());
    EXPECT_EQ(shown.width, 1280);
    EXPECT_EQ(shown.height, 720);
    fs::remove_all(folder);
}

}  // namespace
