// The preview window driven frame by frame in the test's own process, on
// an X display of the test's own. Waits are for what a test needs (a text
// on screen, a load done), each with a deadline far beyond what it takes,
// so a slow or busy machine only makes a test slower, never wrong.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "display.h"
#include "preview.h"

namespace fs = std::filesystem;

class PreviewFixture : public ::testing::Test {
protected:
    OwnDisplay display;
    fs::path folder;
    std::ostringstream terminal;  // what the preview printed for the terminal
    std::unique_ptr<preview::Preview> window;

    void SetUp() override {
        ASSERT_TRUE(display.up()) << "Xvfb did not start";
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::temp_directory_path() / ("vexlor-preview-" + std::string(test->name()) + "-" +
                                              std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        window.reset();
        fs::remove_all(folder);
    }

    void openWith(const std::string& plugin, const std::string& scenario = "",
                  const std::function<void(preview::Options&)>& more = {}) {
        preview::Options options;
        options.pluginPath = plugin;
        options.scenario = scenario;
        options.terminal = &terminal;
        if (more) more(options);
        window = std::make_unique<preview::Preview>(options);
        ASSERT_EQ(window->open(), "");
    }
    // Runs frames at the window's pace; false when the window asked to end.
    bool frames(int count) {
        for (int n = 0; n < count; ++n) {
            if (!window->step()) return false;
            window->waitForNextFrame();
        }
        return true;
    }
    // Frames until `done` holds; false if it did not within `seconds`.
    bool framesUntil(const std::function<bool()>& done, double seconds = 60) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until || !frames(1)) return false;
        }
        return true;
    }
    static void push(SDL_Scancode code, bool down, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
    // A key pressed and let go before one frame; the preview gives the press
    // a frame of its own, and the menu acts on the release a frame later.
    bool tap(SDL_Scancode code, Uint16 mod = KMOD_NONE) {
        push(code, true, mod);
        push(code, false, mod);
        return frames(4);
    }
    // Keypad 4 and 6 held together for a few frames: the menu opens or closes.
    bool openOrCloseMenu() {
        push(SDL_SCANCODE_KP_4, true);
        push(SDL_SCANCODE_KP_6, true);
        if (!frames(4)) return false;
        push(SDL_SCANCODE_KP_4, false);
        push(SDL_SCANCODE_KP_6, false);
        return frames(10);
    }
    // Keypad 2 tapped until the row `label` is under the highlight, at most
    // once round the page the counter tells of; false if it never was.
    bool moveTo(const std::string& label) {
        const std::string counter = place().counter;
        const std::size_t slash = counter.find('/');
        const int rows = slash == std::string::npos ? 0 : std::atoi(counter.c_str() + slash + 1);
        for (int n = 0; n < rows && place().selected != label; ++n)
            if (!tap(SDL_SCANCODE_KP_2)) return false;
        return place().selected == label;
    }
    bool shows(const std::string& text) const { return !window->host().world.screen.frame.textsReading(text).empty(); }
    preview::Place place() const { return preview::placeOf(window->host().world.screen.frame); }
};

// Written beside the target and moved over it, as a build replaces its output.
inline void copyPlugin(const fs::path& from, const fs::path& to) {
    const fs::path part = to.string() + ".part";
    fs::copy_file(from, part, fs::copy_options::overwrite_existing);
    fs::rename(part, to);
}

// A new build of the plug-in: the same library with a later write time.
inline void rebuildPlugin(const fs::path& plugin) {
    const auto before = fs::last_write_time(plugin);
    copyPlugin(VEXLOR_TEST_PLUGIN, plugin);
    if (fs::last_write_time(plugin) <= before) fs::last_write_time(plugin, before + std::chrono::seconds(1));
}
