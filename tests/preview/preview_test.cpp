// The preview window in the test's own process: key events pushed into SDL
// (and taps sent by xdotool) reach the host as Windows key messages, caught
// by a keyboard handler the test registers in place of the plug-in's; a
// virtual game pad opens and moves the menu and may be unplugged; the
// legend says how to work the menu; the F-keys' world actions let the
// gravity gun and a character switch be tried, and the line of world state
// says what the game did with a key; a scenario plays first, then the keyboard.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "keys.h"
#include "preview_fixture.h"
#include "scenario/scenario.h"
#include "support/tool_run.h"

namespace {

struct Message {
    std::uint32_t key;
    std::uint16_t repeats;
    std::uint8_t scanCode;
    int extended, alt, wasDown, isUp;
    bool operator==(const Message&) const = default;
};

std::vector<Message> received;
std::vector<std::uint32_t> receivedBeforeFrame;  // for each message: the frame it came before

void recordKey(std::uint32_t key, std::uint16_t repeats, std::uint8_t scanCode, int extended, int alt, int wasDown,
               int isUp) {
    received.push_back({key, repeats, scanCode, extended, alt, wasDown, isUp});
    receivedBeforeFrame.push_back(sim::Host::current().frame() + 1);
}

std::ostream& operator<<(std::ostream& out, const Message& m) {
    return out << "{vk " << m.key << ", repeats " << m.repeats << ", scan " << int{m.scanCode} << ", ext "
               << m.extended << ", alt " << m.alt << ", was down " << m.wasDown << ", up " << m.isUp << "}";
}

class PreviewWindow : public PreviewFixture {
protected:
    void listen() {
        window->host().keyboardHandlerRegister(&recordKey);
        received.clear();
        receivedBeforeFrame.clear();
    }
};

TEST_F(PreviewWindow, KeysReachTheHostAsWindowsKeyMessagesAndATapWithinOneFrameIsSeenDown) {
    openWith(VEXLOR_TEST_PLUGIN);
    listen();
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
        {"F12, which the preview leaves to the plug-in", SDL_SCANCODE_F12, KMOD_NONE, {0x7B, 1, 0x58, 0, 0, 0, 0}},
    };
    // Each pressed and let go before one frame: the press comes before that
    // frame, the release before the next, so the game sees the key down once.
    for (const Case& c : cases) {
        received.clear();
        receivedBeforeFrame.clear();
        push(c.key, true, c.mod);
        push(c.key, false, c.mod);
        ASSERT_TRUE(frames(3));
        Message up = c.down;
        up.wasDown = up.isUp = 1;
        EXPECT_EQ(received, (std::vector<Message>{c.down, up})) << c.name;
        if (receivedBeforeFrame.size() == 2) {
            EXPECT_EQ(receivedBeforeFrame[1], receivedBeforeFrame[0] + 1) << c.name;
        }
    }

    // Two taps of different keys in one frame: each key down in a frame of its own, in the order pressed.
    received.clear();
    receivedBeforeFrame.clear();
    for (SDL_Scancode key : {SDL_SCANCODE_KP_2, SDL_SCANCODE_KP_5}) {
        push(key, true);
        push(key, false);
    }
    ASSERT_TRUE(frames(4));
    ASSERT_EQ(received.size(), 4u);
    EXPECT_EQ((std::vector<std::uint32_t>{received[0].key, received[1].key, received[2].key, received[3].key}),
              (std::vector<std::uint32_t>{0x62, 0x62, 0x65, 0x65}));
    EXPECT_EQ((std::vector<int>{received[0].isUp, received[1].isUp, received[2].isUp, received[3].isUp}),
              (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(receivedBeforeFrame[1], receivedBeforeFrame[0] + 1);
    EXPECT_EQ(receivedBeforeFrame[2], receivedBeforeFrame[1]) << "the second press comes with the first release";
    EXPECT_EQ(receivedBeforeFrame[3], receivedBeforeFrame[2] + 1);

    // The preview's own keys never reach the plug-in; F1 shows the legend, F5 opens the pause menu.
    received.clear();
    for (const preview::PreviewKey& own : preview::previewKeys()) {
        if (own.action == preview::PreviewAction::FreshGame) continue;  // it would load a fresh game
        push(own.key, true);
        push(own.key, false);
    }
    ASSERT_TRUE(frames(3));
    EXPECT_TRUE(received.empty()) << received.size() << " messages";
    EXPECT_TRUE(window->overlayShown());
    EXPECT_TRUE(window->host().world.input.pauseMenuActive) << "F5 opened the pause menu";
}

TEST_F(PreviewWindow, ATapSentByXdotoolReachesTheHandlerPressThenReleaseInFramesOfTheirOwn) {
    openWith(VEXLOR_TEST_PLUGIN);
    listen();
    // Keys go where the pointer is (there is no window manager).
    const std::string id = runCommand("xdotool search --sync --onlyvisible --name menu-preview 2>&1").output;
    ASSERT_NE(id.find_first_of("0123456789"), std::string::npos) << id;
    ASSERT_EQ(runCommand("xdotool mousemove --window " + id.substr(0, id.find('\n')) + " 100 100").status, 0);
    ASSERT_TRUE(frames(2));
    // xdotool sends the press and the release at once: both come within one frame.
    ASSERT_EQ(runCommand("xdotool key Return").status, 0);
    ASSERT_TRUE(framesUntil([] { return received.size() >= 2; }));
    ASSERT_TRUE(frames(2));
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], (Message{0x0D, 1, 0x1C, 0, 0, 0, 0}));
    EXPECT_EQ(received[1], (Message{0x0D, 1, 0x1C, 0, 0, 1, 1}));
    EXPECT_LT(receivedBeforeFrame[0], receivedBeforeFrame[1]) << "a frame with Enter down";
}

TEST_F(PreviewWindow, AHeldKeyRepeatsAsWindowsRepeatsIt) {
    openWith(VEXLOR_TEST_PLUGIN);
    listen();
    push(SDL_SCANCODE_KP_2, true);
    push(SDL_SCANCODE_KP_2, true);  // the desktop's own repeat is not passed on
    const auto pressed = std::chrono::steady_clock::now();
    ASSERT_TRUE(framesUntil([] { return received.size() >= 6; }));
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
    ASSERT_TRUE(framesUntil([&] { return place().menuOpen; })) << "both shoulders open the menu";
    hold(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false);
    hold(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false);
    ASSERT_TRUE(framesUntil([&] { return window->host().world.input.padHeld.empty(); }));
    ASSERT_TRUE(frames(3));
    const preview::Place main = place();
    ASSERT_EQ(main.title, "VexlorV1");
    ASSERT_EQ(main.row, 1);
    const auto press = [&](SDL_GameControllerButton b, const std::function<bool()>& then, const char* what) {
        hold(b, true);
        ASSERT_TRUE(framesUntil(then)) << what;
        hold(b, false);
        ASSERT_TRUE(framesUntil([&] { return window->host().world.input.padHeld.empty(); }));
        ASSERT_TRUE(frames(3));
    };
    const auto onMain = [&](int row) { return place().title == main.title && place().row == row; };
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN, [&] { return onMain(2); }, "d-pad down moves the cursor");
    press(SDL_CONTROLLER_BUTTON_A, [&] { return place().menuOpen && place().title != main.title; },
          "A enters the page of the second row");
    press(SDL_CONTROLLER_BUTTON_B, [&] { return onMain(2); }, "B goes back to the main page, on the row left");
    press(SDL_CONTROLLER_BUTTON_B, [&] { return !place().menuOpen; }, "B on the main page closes the menu");

    // Unplugged with A held: the game sees A let go.
    hold(SDL_CONTROLLER_BUTTON_A, true);
    ASSERT_TRUE(framesUntil([&] { return window->host().world.input.padHeld.count(223) == 1; }));
    SDL_JoystickClose(pad);
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
    ASSERT_TRUE(framesUntil([&] { return window->host().world.input.padHeld.count(223) == 0; }));
}

TEST_F(PreviewWindow, TheLegendSaysHowToWorkTheMenuAndFitsBesideIt) {
    openWith(VEXLOR_TEST_PLUGIN);
    ASSERT_TRUE(openOrCloseMenu());
    ASSERT_TRUE(moveTo("Spiel Optionen"));
    ASSERT_TRUE(tap(SDL_SCANCODE_KP_5)) << "the game-options page: the longest the menu draws";
    ASSERT_TRUE(shows("1 / 18"));
    ASSERT_TRUE(tap(SDL_SCANCODE_F1));
    const sim::Screen shown = window->shownScreen();
    const std::string legend = preview::legendText();
    ASSERT_FALSE(shown.frame.textsReading(legend).empty()) << "the legend is drawn";
    // The menu's keys and the game's pad controls the menu reads; what 4 + 6
    // do on each page (on the first they leave the menu open).
    for (const char* what : {"4 + 6 held together", "menu closed: opens it", "first page: stays open",
                             "another page: back to the first", "205", "206", "8 / 2", "232", "233", "5  select", "223",
                             "0  back", "225", "4 / 6", "189", "190", "0-9", "Backspace", "Enter", "Escape"})
        EXPECT_NE(legend.find(what), std::string::npos) << "the legend names " << what;
    for (const preview::PreviewKey& own : preview::previewKeys())
        EXPECT_NE(legend.find(own.legend), std::string::npos) << own.legend;

    // On the screen, beside the menu and above the line of world state.
    const preview::Area box = window->overlayPlaces().legend, status = window->overlayPlaces().status;
    EXPECT_GE(box.left, 0.0f);
    EXPECT_LE(box.right, 1.0f);
    EXPECT_GE(box.top, 0.0f);
    EXPECT_FALSE(box.overlaps(status));
    for (const sim::DrawnRect& r : window->host().world.screen.frame.rects) {
        const preview::Area menuPart{r.x - r.width / 2, r.y - r.height / 2, r.x + r.width / 2, r.y + r.height / 2};
        EXPECT_FALSE(box.overlaps(menuPart)) << "the menu's rectangle at x " << r.x << " y " << r.y;
    }
}

TEST_F(PreviewWindow, WorldActionsLetTheGravityGunAndACharacterSwitchBeTriedWithoutAScenario) {
    openWith(VEXLOR_TEST_PLUGIN);
    ASSERT_TRUE(openOrCloseMenu());
    ASSERT_TRUE(moveTo("Spiel Optionen"));
    ASSERT_TRUE(tap(SDL_SCANCODE_KP_5)) << "into the game options";
    ASSERT_TRUE(moveTo("Gravity Gun"));
    ASSERT_TRUE(tap(SDL_SCANCODE_KP_5)) << "switched on";
    sim::World& w = window->host().world;

    ASSERT_TRUE(tap(SDL_SCANCODE_F6));
    EXPECT_EQ(w.entities.player().weapon, sim::gameHash("weapon_pistol"));
    // Fired before aiming: nothing held, and the note and the line of world state say so.
    ASSERT_TRUE(tap(SDL_SCANCODE_F7));
    ASSERT_TRUE(framesUntil([&] { return window->note() != "fired"; }));
    EXPECT_EQ(window->note(), "fired: nothing held (aiming at nothing)");
    EXPECT_NE(window->worldLine().find("last shot: nothing held (aiming at nothing)"), std::string::npos)
        << window->worldLine();
    ASSERT_TRUE(tap(SDL_SCANCODE_F4));  // nothing near: a ped is made to aim at
    const int ped = w.entities.labels.at("preview-ped");
    ASSERT_TRUE(framesUntil([&] { return w.effects.live() > 0; })) << "held: the flare is lit";
    ASSERT_TRUE(tap(SDL_SCANCODE_F2));
    // The note and the line of world state give the waypoint's one distance.
    EXPECT_EQ(window->note(), "waypoint set 308 m away");
    const std::string line = window->worldLine();
    for (const char* what : {"weapon_pistol", "aiming at preview-ped", "effects 1 looped", "waypoint 308 m away",
                             "pause menu closed", "keys: none acted on by the game"})
        EXPECT_NE(line.find(what), std::string::npos) << what << " in: " << line;

    ASSERT_TRUE(tap(SDL_SCANCODE_F7));
    ASSERT_TRUE(framesUntil([&] { return !w.entities.find(ped)->forces.empty(); })) << "fired: thrown";
    ASSERT_TRUE(framesUntil([&] { return window->note() != "fired"; }));
    EXPECT_EQ(window->note(), "fired: threw preview-ped");
    EXPECT_NE(window->worldLine().find("last shot: threw preview-ped"), std::string::npos) << window->worldLine();

    // F4 again stops aiming; the next F4 aims at the nearest of anything, the ped made before.
    ASSERT_TRUE(tap(SDL_SCANCODE_F4));
    EXPECT_FALSE(w.players.slots[0].freeAiming);
    ASSERT_TRUE(tap(SDL_SCANCODE_F4));
    EXPECT_EQ(w.players.slots[0].target, ped);
    EXPECT_EQ(w.entities.ofKind(sim::EntityKind::Ped).size(), 2u) << "no second ped made";

    // F8: a character switch; the old character stays behind.
    const int before = w.entities.playerPed;
    ASSERT_TRUE(tap(SDL_SCANCODE_F8));
    EXPECT_NE(w.entities.playerPed, before);
    EXPECT_EQ(w.entities.labels.at("previous-player"), before);

    // What the game did with a key it reads itself: kept from it while the menu is open, acted on once it is closed.
    ASSERT_TRUE(tap(SDL_SCANCODE_2));
    EXPECT_NE(window->worldLine().find("1 kept from it by the plug-in"), std::string::npos) << window->worldLine();
    ASSERT_TRUE(tap(SDL_SCANCODE_KP_0));
    ASSERT_TRUE(tap(SDL_SCANCODE_KP_0));
    ASSERT_FALSE(place().menuOpen);
    ASSERT_TRUE(tap(SDL_SCANCODE_2));
    EXPECT_NE(window->worldLine().find("the game: 2: the weapon is now weapon_"), std::string::npos)
        << window->worldLine();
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
    // Open the menu, into the settings and their colours: frames, waits and
    // menu moves run one window frame at a time, as many as in menu-sim.
    const std::string scenario = std::string(VEXLOR_SOURCE_DIR) + "/scenarios/gallery/03-colours.txt";
    std::uint32_t framesOfTheScenario = 0;
    {
        sim::Host alone;
        ASSERT_TRUE(alone.load(VEXLOR_TEST_PLUGIN)) << alone.failure();
        ASSERT_TRUE(sim::runScenarioFile(alone, scenario).empty());
        framesOfTheScenario = alone.frame();
    }
    openWith(VEXLOR_TEST_PLUGIN, scenario);
    ASSERT_TRUE(framesUntil([&] { return window->scenarioDone(); }));
    EXPECT_EQ(window->host().frame(), framesOfTheScenario) << "the scenario's frames, no more";
    EXPECT_GE(window->pace().frames, framesOfTheScenario) << "each ran as a window frame";
    EXPECT_TRUE(shows("Menu Farben"));
    ASSERT_TRUE(tap(SDL_SCANCODE_KP_0));
    EXPECT_TRUE(shows("Einstellungen")) << "keypad 0 goes back a page";
}

// A select that looks again between its steps (a move right after another,
// round the ends of the settings page) plays, a window frame at a time, the
// frames and calls it plays in menu-sim.
TEST_F(PreviewWindow, MenuMovesLookAtTheScreenBetweenWindowFramesAsInMenuSim) {
    const fs::path scenario = folder / "moves.txt";
    std::ofstream(scenario) << "frames 2\nopen\nactivate \"Einstellungen\" down\nselect \"Centre Breaks\"\n"
                               "select \"Menu Farben\"\nactivate \"Menu Farben\"\nframes 1\n";
    std::uint32_t frames = 0;
    std::uint64_t calls = 0;
    {
        sim::Host alone;
        ASSERT_TRUE(alone.load(VEXLOR_TEST_PLUGIN)) << alone.failure();
        ASSERT_EQ(sim::runScenarioFile(alone, scenario.string()).message, "");
        frames = alone.frame();
        calls = alone.callCountTotal();
    }
    openWith(VEXLOR_TEST_PLUGIN, scenario.string());
    ASSERT_TRUE(framesUntil([&] { return window->scenarioDone(); }));
    EXPECT_EQ(window->host().frame(), frames);
    EXPECT_EQ(window->host().callCountTotal(), calls);
    EXPECT_TRUE(shows("Rainbow")) << "on the colours page";
}

// A line that fails ends the scenario there, named with its file and line
// on screen and in the terminal; the keyboard takes over.
TEST_F(PreviewWindow, AScenarioEndsAtTheLineThatFailsAndSaysWhichAndWhy) {
    const fs::path scenario = folder / "no-row.txt";
    std::ofstream(scenario) << "frames 2\nopen\n# there is no such row\nselect \"Nope\"\nframes 50\n";
    openWith(VEXLOR_TEST_PLUGIN, scenario.string());
    ASSERT_TRUE(framesUntil([&] { return window->scenarioDone(); }));
    const std::string said = scenario.string() + ":4: select: no row reads \"Nope\"";
    EXPECT_EQ(window->note().find(said), 0u) << window->note();
    EXPECT_NE(terminal.str().find(said), std::string::npos) << terminal.str();
    // 2 frames, the 4 of open, and the window frame in which the line failed: none of the 50 after it.
    EXPECT_EQ(window->host().frame(), 7u);
    EXPECT_TRUE(place().menuOpen);
}

TEST_F(PreviewWindow, CtrlQEndsThePreview) {
    openWith(VEXLOR_TEST_PLUGIN);
    ASSERT_TRUE(frames(2));
    push(SDL_SCANCODE_Q, true, KMOD_LCTRL);
    EXPECT_FALSE(frames(2));
}

}  // namespace
