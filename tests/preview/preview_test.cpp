// The preview window driven frame by frame in the test's own process, on
// its own X display: key events pushed into SDL reach the host as Windows
// key messages (caught by a keyboard handler the test registers in place
// of the plug-in's), a virtual game pad opens and moves the menu and may be
// unplugged, and a changed plug-in file gives a fresh game, a broken one
// an error on screen with the window still up.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "display.h"
#include "keys.h"
#include "preview.h"

namespace {

namespace fs = std::filesystem;

struct Message {
    std::uint32_t key;
    std::uint16_t repeats;
    std::uint8_t scanCode;
    int extended, alt, wasDown, isUp;
    bool operator==(const Message&) const = default;
};

std::vector<Message> received;

void recordKey(std::uint32_t key, std::uint16_t repeats, std::uint8_t scanCode, int extended, int alt, int wasDown,
               int isUp) {
    received.push_back({key, repeats, scanCode, extended, alt, wasDown, isUp});
}

std::ostream& operator<<(std::ostream& out, const Message& m) {
    return out << "{vk " << m.key << ", repeats " << m.repeats << ", scan " << int{m.scanCode} << ", ext "
               << m.extended << ", alt " << m.alt << ", was down " << m.wasDown << ", up " << m.isUp << "}";
}

class PreviewWindow : public ::testing::Test {
protected:
    OwnDisplay display;
    fs::path folder;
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

    void openWith(const std::string& plugin, const std::string& scenario = "") {
        preview::Options options;
        options.pluginPath = plugin;
        options.scenario = scenario;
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
    // Frames until `done` holds, for at most `seconds`.
    bool framesUntil(const std::function<bool()>& done, double seconds = 5) {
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
    bool shows(const std::string& text) const { return !window->host().world.screen.frame.textsReading(text).empty(); }
};

TEST_F(PreviewWindow, KeysReachTheHostAsWindowsKeyMessages) {
    openWith(VEXLOR_TEST_PLUGIN);
    window->host().keyboardHandlerRegister(&recordKey);
    // Only the messages are looked at here: the game's own reading of Escape would open its pause menu.
    window->host().world.input.gameReadsKeys = false;
    struct Case {
        const char* name;
        SDL_Scancode key;
        Uint16 mod;
        Message down;  // the press; the release is the same with "was down" and "up" set
    };
    // The keypad sends VK_NUMPAD codes with Num Lock off as well (no KMOD_NUM).
    const std::vector<Case> cases = {
        {"keypad 8", SDL_SCANCODE_KP_8, KMOD_NONE, {0x68, 1, 0x48, 0, 0, 0, 0}},
        {"keypad 0 with Num Lock on", SDL_SCANCODE_KP_0, KMOD_NUM, {0x60, 1, 0x52, 0, 0, 0, 0}},
        {"keypad Enter", SDL_SCANCODE_KP_ENTER, KMOD_NONE, {0x0D, 1, 0x1C, 1, 0, 0, 0}},
        {"main 7", SDL_SCANCODE_7, KMOD_NONE, {0x37, 1, 0x08, 0, 0, 0, 0}},
        {"letter A with Alt", SDL_SCANCODE_A, KMOD_LALT, {'A', 1, 0x1E, 0, 1, 0, 0}},
        {"right arrow", SDL_SCANCODE_RIGHT, KMOD_NONE, {0x27, 1, 0x4D, 1, 0, 0, 0}},
        {"Escape", SDL_SCANCODE_ESCAPE, KMOD_NONE, {0x1B, 1, 0x01, 0, 0, 0, 0}},
        {"F6, which the preview leaves to the plug-in", SDL_SCANCODE_F6, KMOD_NONE, {0x75, 1, 0x40, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        received.clear();
        push(c.key, true, c.mod);
        ASSERT_TRUE(frames(2));
        push(c.key, false, c.mod);
        ASSERT_TRUE(frames(2));
        Message up = c.down;
        up.wasDown = up.isUp = 1;
        EXPECT_EQ(received, (std::vector<Message>{c.down, up})) << c.name;
    }

    // F1 to F5 are the preview's: nothing reaches the plug-in; F1 shows the legend.
    received.clear();
    for (SDL_Scancode f : {SDL_SCANCODE_F1, SDL_SCANCODE_F5}) {
        push(f, true);
        push(f, false);
    }
    ASSERT_TRUE(frames(2));
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(window->overlayShown());
    EXPECT_TRUE(window->host().world.input.pauseMenuActive) << "F5 opened the pause menu";
}

TEST_F(PreviewWindow, AHeldKeyRepeatsAsWindowsRepeatsIt) {
    openWith(VEXLOR_TEST_PLUGIN);
    window->host().keyboardHandlerRegister(&recordKey);
    received.clear();
    push(SDL_SCANCODE_KP_2, true);
    push(SDL_SCANCODE_KP_2, true);  // the desktop's own repeat is not passed on
    const auto pressed = std::chrono::steady_clock::now();
    ASSERT_TRUE(framesUntil([] { return received.size() >= 6; }, 3));
    const double held = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - pressed).count();
    push(SDL_SCANCODE_KP_2, false);
    ASSERT_TRUE(frames(2));
    ASSERT_GE(received.size(), 7u);
    EXPECT_EQ(received.front().wasDown, 0);
    for (std::size_t n = 1; n + 1 < received.size(); ++n) {
        EXPECT_EQ(received[n].key, 0x62u);
        EXPECT_EQ(received[n].wasDown, 1) << "repeat " << n;
        EXPECT_EQ(received[n].isUp, 0) << "repeat " << n;
    }
    EXPECT_EQ(received.back().isUp, 1);
    // Five repeats: the first after half a second, the others a thirtieth apart.
    EXPECT_GE(held, preview::RepeatDelayMs + 4 * preview::RepeatEveryMs - 20);
}

TEST_F(PreviewWindow, AVirtualPadOpensMovesAndClosesTheMenuAndMayBeUnplugged) {
    openWith(VEXLOR_TEST_PLUGIN);
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(device);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    const auto hold = [&](SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(pad, b, down ? SDL_PRESSED : SDL_RELEASED);
    };
    ASSERT_TRUE(frames(3));
    hold(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    hold(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    ASSERT_TRUE(framesUntil([&] { return shows("VexlorV1"); })) << "both shoulders open the menu";
    hold(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false);
    hold(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false);
    ASSERT_TRUE(frames(10));
    ASSERT_TRUE(shows("1 / 6"));
    hold(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    ASSERT_TRUE(framesUntil([&] { return shows("2 / 6"); })) << "d-pad down moves the cursor";
    hold(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    ASSERT_TRUE(frames(10));
    const auto press = [&](SDL_GameControllerButton b, const std::function<bool()>& then, const char* what) {
        hold(b, true);
        ASSERT_TRUE(framesUntil(then)) << what;
        hold(b, false);
        ASSERT_TRUE(frames(10));
    };
    press(SDL_CONTROLLER_BUTTON_A, [&] { return shows("1 / 0"); }, "A enters \"Coming Soon\", an empty page");
    press(SDL_CONTROLLER_BUTTON_B, [&] { return shows("2 / 6"); }, "B goes back to the main page");
    press(SDL_CONTROLLER_BUTTON_B, [&] { return !shows("VexlorV1"); }, "B on the main page closes the menu");

    // Unplugged with A held: the game sees A let go.
    hold(SDL_CONTROLLER_BUTTON_A, true);
    ASSERT_TRUE(framesUntil([&] { return window->host().world.input.padHeld.count(223) == 1; }));
    SDL_JoystickClose(pad);
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
    ASSERT_TRUE(framesUntil([&] { return window->host().world.input.padHeld.count(223) == 0; }));
}

void copyPlugin(const fs::path& from, const fs::path& to) {
    // Written beside it and moved over it, as a build replaces its output.
    const fs::path part = to.string() + ".part";
    fs::copy_file(from, part, fs::copy_options::overwrite_existing);
    fs::rename(part, to);
}

TEST_F(PreviewWindow, AChangedPluginLoadsIntoAFreshGameAndABrokenOneShowsItsError) {
    const fs::path plugin = folder / "VexlorV1.so";
    copyPlugin(VEXLOR_TEST_PLUGIN, plugin);
    openWith(plugin.string());
    ASSERT_EQ(window->loadError(), "");
    push(SDL_SCANCODE_KP_4, true);
    push(SDL_SCANCODE_KP_6, true);
    ASSERT_TRUE(framesUntil([&] { return shows("VexlorV1"); })) << "keypad 4 and 6 open the menu";
    push(SDL_SCANCODE_KP_4, false);
    push(SDL_SCANCODE_KP_6, false);
    ASSERT_TRUE(frames(20));
    const std::uint32_t framesBefore = window->host().frame();

    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a later write time than the first copy
    copyPlugin(VEXLOR_TEST_PLUGIN, plugin);
    ASSERT_TRUE(framesUntil([&] { return window->loads() == 2; })) << "the new build was loaded";
    ASSERT_TRUE(frames(5));
    EXPECT_EQ(window->loadError(), "");
    EXPECT_TRUE(window->host().loaded());
    EXPECT_LT(window->host().frame(), framesBefore) << "a fresh game counts its frames from 1";
    EXPECT_FALSE(shows("VexlorV1")) << "the fresh game starts with the menu closed";

    {
        std::ofstream broken(folder / "broken.part", std::ios::binary);
        broken << "not a library";
    }
    fs::rename(folder / "broken.part", plugin);
    ASSERT_TRUE(framesUntil([&] { return window->loads() == 3; })) << "the broken build was tried";
    ASSERT_TRUE(frames(3)) << "the window stays up";
    EXPECT_NE(window->loadError().find("did not load"), std::string::npos) << window->loadError();
    const sim::render::Image shown = window->windowPicture();
    int red = 0;  // the error's text, in red on a dark band at the top
    for (int y = 0; y < shown.height / 20; ++y)
        for (int x = 0; x < shown.width; ++x) {
            const sim::render::Pixel p = shown.at(x, y);
            if (p.r > 150 && p.g < 90 && p.b < 90) ++red;
        }
    EXPECT_GT(red, 200) << "the error is on screen";

    copyPlugin(VEXLOR_TEST_PLUGIN, plugin);
    ASSERT_TRUE(framesUntil([&] { return window->loads() == 4; })) << "the next good build loads";
    ASSERT_TRUE(frames(3));
    EXPECT_EQ(window->loadError(), "");
    EXPECT_TRUE(window->host().loaded());
}

TEST_F(PreviewWindow, AResizedWindowShowsThePictureWholeWithItsAspectKept) {
    openWith(VEXLOR_TEST_PLUGIN);
    ASSERT_TRUE(frames(2));
    ASSERT_EQ(window->windowPicture().width, 1280);
    SDL_SetWindowSize(window->sdlWindow(), 800, 800);
    ASSERT_TRUE(framesUntil([&] {
        int w = 0, h = 0;
        SDL_GetWindowSize(window->sdlWindow(), &w, &h);
        return w == 800 && h == 800;
    }));
    ASSERT_TRUE(frames(2));
    const sim::render::Image shown = window->windowPicture();
    EXPECT_EQ(shown.width, 800);
    EXPECT_EQ(shown.height, 450) << "16:9 in a square window: bars above and below";
}

TEST_F(PreviewWindow, AScenarioPlaysLiveThenTheKeyboardTakesOver) {
    // Open the menu, into the settings and their colours: frames and waits run one window frame at a time.
    openWith(VEXLOR_TEST_PLUGIN, std::string(VEXLOR_SOURCE_DIR) + "/scenarios/gallery/03-colours.txt");
    ASSERT_TRUE(framesUntil([&] { return window->scenarioDone(); }, 10));
    EXPECT_GE(window->pace().frames, 15u) << "the scenario's 15 frames ran as window frames";
    EXPECT_TRUE(shows("Menu Farben"));
    push(SDL_SCANCODE_KP_0, true);
    ASSERT_TRUE(frames(2));
    push(SDL_SCANCODE_KP_0, false);
    ASSERT_TRUE(framesUntil([&] { return shows("Einstellungen"); })) << "keypad 0 goes back a page";
}

TEST_F(PreviewWindow, CtrlQEndsThePreview) {
    openWith(VEXLOR_TEST_PLUGIN);
    ASSERT_TRUE(frames(2));
    push(SDL_SCANCODE_Q, true, KMOD_LCTRL);
    EXPECT_FALSE(frames(2));
}

}  // namespace
