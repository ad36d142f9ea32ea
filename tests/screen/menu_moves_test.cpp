// The scenario's menu moves (open, select, activate, back) and the menu they
// read off the screen: a move plays the very frames of the key lines it
// stands for, a row is found by its label over headings and round the ends
// of a page, and a move that cannot be made fails its line, naming what is
// on screen, before it sends a key.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/host.h"
#include "scenario/menu_screen.h"
#include "scenario/scenario.h"
#include "support/sim_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// The trace of a fresh game that plays `lines`; "" and a failure when one fails.
std::string traceOf(const Lines& lines) {
    sim::Host host;
    std::ostringstream trace;
    host.traceOut = &trace;
    if (!host.load(VEXLOR_TEST_PLUGIN)) {
        ADD_FAILURE() << host.failure();
        return {};
    }
    for (const std::string& line : lines) {
        const std::string error = sim::runScenarioLine(host, line);
        if (!error.empty() || host.failed()) {
            ADD_FAILURE() << line << ": " << error << host.failure();
            return {};
        }
    }
    return trace.str();
}

// The first line where two traces differ, with its number; "" when they are the same.
std::string firstDifference(const std::string& a, const std::string& b) {
    std::istringstream left(a), right(b);
    std::string l, r;
    for (int line = 1;; ++line) {
        const bool more = static_cast<bool>(std::getline(left, l)), moreRight = static_cast<bool>(std::getline(right, r));
        if (!more && !moreRight) return {};
        if (more != moreRight || l != r) return "line " + std::to_string(line) + ": " + l + "\n  by hand: " + r;
    }
}

// A step as scenarios write it by hand, `count` times.
Lines taps(const char* key, int count, int frames = 1) {
    Lines lines;
    for (int n = 0; n < count; ++n) {
        lines.push_back(std::string("key tap ") + key);
        lines.push_back("frames " + std::to_string(frames));
    }
    return lines;
}

// The same with a pad control, held for a frame.
Lines padTaps(int control, int count, int frames = 1) {
    Lines lines;
    for (int n = 0; n < count; ++n) {
        lines.push_back("pad down " + std::to_string(control));
        lines.push_back("frames 1");
        lines.push_back("pad up " + std::to_string(control));
        lines.push_back("frames " + std::to_string(frames));
    }
    return lines;
}

Lines joined(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

const Lines OpenByHand = {"key down VK_NUMPAD4", "key down VK_NUMPAD6", "frames 2",
                          "key up VK_NUMPAD4",   "key up VK_NUMPAD6",   "frames 2"};
const Lines OpenByPad = {"pad down 205", "pad down 206", "frames 2", "pad up 205", "pad up 206", "frames 2"};

// Each case plays its moves and, in a second game, the key lines they stand
// for, after the same way to the page the case is about.
TEST(MenuMoves, PlayTheFramesOfTheKeyLinesTheyStandFor) {
    struct Case {
        const char* what;
        Lines to, moves, byHand;
    };
    const Lines gameOptions = {"open", "activate \"Spiel Optionen\""};
    const Lines settings = {"open", "activate \"Einstellungen\""};
    const Case cases[] = {
        {"open and back", {}, {"open", "back"}, joined({OpenByHand, taps("VK_NUMPAD0", 1, 2)})},
        // Down over a heading in three steps; a keypad step shows a frame
        // after its last (two when it reached a heading), and with those
        // frames in between the next move starts at once.
        {"down over headings", gameOptions, {"select \"Stunde\"", "frames 2", "activate \"Unsichtbar\""},
         joined({taps("VK_NUMPAD2", 3), {"frames 2"}, taps("VK_NUMPAD2", 2), taps("VK_NUMPAD5", 1, 2)})},
        {"up over a heading", gameOptions, {"select \"Gravity Gun\"", "frames 1", "select \"Zeit Geschwindigkeit\""},
         joined({taps("VK_NUMPAD2", 6), {"frames 1"}, taps("VK_NUMPAD8", 2)})},
        // A move right after another runs those frames itself before its first step.
        {"one move after another", gameOptions,
         {"select \"Stunde\"", "select \"Unsichtbar\"", "activate \"Gravity Gun\""},
         joined({taps("VK_NUMPAD2", 3), {"frames 2"}, taps("VK_NUMPAD2", 2), {"frames 2"}, taps("VK_NUMPAD2", 1),
                 taps("VK_NUMPAD5", 1, 2)})},
        // And so after keys pressed by hand: a step, then a step onto a heading.
        {"after keys pressed by hand", {"open", "key tap VK_NUMPAD2", "frames 1"}, {"select \"Recovery\""},
         joined({{"frames 1"}, taps("VK_NUMPAD2", 1)})},
        {"after keys onto a heading", joined({gameOptions, taps("VK_NUMPAD2", 2), taps("VK_NUMPAD2", 1, 2)}),
         {"select \"Gravity Gun\""}, joined({{"frames 1"}, taps("VK_NUMPAD2", 3)})},
        // Row 5 of the six lies two steps up round the top; back to row 1, two steps down round the end.
        {"the shorter way round the ends of a page", settings,
         {"select \"Centre Breaks\"", "frames 1", "select \"Menu Farben\""},
         joined({taps("VK_NUMPAD8", 2), {"frames 1"}, taps("VK_NUMPAD2", 2)})},
        {"the way it is told", settings, {"select \"Centre Titel\" up", "frames 1", "activate \"Menu Farben\" down"},
         joined({taps("VK_NUMPAD8", 4), {"frames 1"}, taps("VK_NUMPAD2", 4), taps("VK_NUMPAD5", 1, 2)})},
        // Up round the top of a page longer than the window: where the step
        // went, only the screen can tell, a frame after the step.
        {"told round the end of a longer page", gameOptions, {"select \"Erstelle Escort\" up"},
         taps("VK_NUMPAD8", 1, 2)},
        // The pad answers a press, a frame sooner than the keypad answers a
        // release: its steps show in their own frames, over headings, one
        // move after another, and activated at once.
        {"the pad: open and back", {}, {"open pad", "back pad"}, joined({OpenByPad, padTaps(225, 1, 2)})},
        {"the pad: down over headings", gameOptions,
         {"select \"Teleportieren zum Map Mod\" pad", "activate \"Stunde\" pad", "select \"Unsichtbar\" pad",
          "frames 1", "activate \"Gravity Gun\" pad", "back pad"},
         joined({padTaps(233, 2), padTaps(233, 1), padTaps(223, 1, 2), padTaps(233, 2), {"frames 1"},
                 padTaps(233, 1), padTaps(223, 1, 2), padTaps(225, 1, 2)})},
        // The last step reached a heading, which passes the cursor on in the
        // frame that shows it: the next move gives it that frame first.
        {"the pad: up over a heading", gameOptions,
         {"select \"Unsichtbar\" pad", "activate \"Zeit Geschwindigkeit\" pad"},
         joined({padTaps(233, 5), {"frames 1"}, padTaps(232, 1), padTaps(223, 1, 2)})},
        {"the pad: the way it is told, round the ends", settings,
         {"select \"Centre Titel\" up pad", "activate \"Menu Farben\" down pad"},
         joined({padTaps(232, 4), padTaps(233, 4), padTaps(223, 1, 2)})},
    };
    for (const Case& c : cases) {
        const std::string moves = traceOf(joined({{"frames 2"}, c.to, c.moves, {"frames 3"}}));
        EXPECT_FALSE(moves.empty()) << c.what;
        EXPECT_EQ(firstDifference(moves, traceOf(joined({{"frames 2"}, c.to, c.byHand, {"frames 3"}}))), "")
            << c.what;
    }
}

using MenuMoveRefused = SimTest;

// Each fails its line, runs no frame and leaves no key behind: the menu
// answers none in the next two frames.
TEST_F(MenuMoveRefused, AMoveThatCannotBeMadeSaysWhyAndSendsNoKey) {
    struct Case {
        Lines before;
        const char* line;
        const char* message;
    };
    const Lines gameOptions = {"open", "activate \"Spiel Optionen\""};
    const Case cases[] = {
        {{"open", "activate \"Einstellungen\""},
         "select \"Nope\"",
         "select: no row reads \"Nope\"; on screen: \"Menu Farben\", \"Menu Schriftarten\", \"Centre Titel\", "
         "\"Centre Options\", \"Centre Breaks\", \"Menu Position\""},
        {gameOptions, "select \"---Wetter Optionen---\"", "is a heading, which the cursor passes over"},
        {gameOptions, "activate \"Plugin 1\"", "is a heading, which the cursor passes over"},
        {{}, "select \"Spiel Optionen\"", "select: the menu is not on screen"},
        {{}, "back", "back: the menu is not on screen"},
        {{"open"}, "select", "usage: select LABEL [up|down] [pad]"},
        {{"open"}, "activate \"Recovery\" sideways", "usage: activate LABEL [up|down] [pad]"},
        {{"open"}, "select \"Recovery\" up pad down", "usage: select LABEL [up|down] [pad]"},
        {{}, "open pad pad", "usage: open [pad]"},
    };
    for (const Case& c : cases) {
        run(joined({{"frames 2"}, c.before}));
        const std::uint32_t frame = host.frame();
        const std::uint64_t sounds = host.world.audio.frontendAll.total();
        const std::string error = sim::runScenarioLine(host, c.line);
        EXPECT_NE(error.find(c.message), std::string::npos) << c.line << ": " << error;
        EXPECT_EQ(host.frame(), frame) << c.line;
        run({"frames 2"});
        EXPECT_EQ(host.world.audio.frontendAll.total(), sounds) << c.line;
        // The next case starts from a closed menu, as the game starts.
        while (sim::readMenuScreen(host.world.screen.frame).shown) run({"key tap VK_NUMPAD0", "frames 2"});
    }
}

// A row that is not on screen is looked for down the page (or the way it is
// told) until it appears; one that is nowhere on the page fails the line
// once the cursor comes round to a row it stood on, naming what is on screen.
TEST_F(MenuMoveRefused, ARowNowhereOnThePageFailsOnceTheCursorCameRound) {
    run({"frames 2", "open", "activate \"Spiel Optionen\""});
    const std::uint64_t sounds = host.world.audio.frontendAll.total();
    EXPECT_EQ(sim::runScenarioLine(host, "activate \"Nope\""),
              "activate: no row reads \"Nope\" on the page; on screen: \"Load Map Mod\", \"Teleportieren zum Map "
              "Mod\", \"Stunde\", \"Zeit Geschwindigkeit\", \"Unsichtbar\", \"Gravity Gun\", \"GTA 2 Kamera\", "
              "\"Massaker Mode\", \"Erstelle Escort\" and the headings \"---Map Mods---\", \"---Wetter Optionen---\", "
              "\"---Andere Mods---\", \"---Plugins---\", \"Plugin 1\"");
    EXPECT_EQ(host.world.audio.frontendAll.total(), sounds + 10) << "down over the nine rows and round, no SELECT";
    EXPECT_EQ(sim::readMenuScreen(host.world.screen.frame).rows[1].label, "Load Map Mod");
    EXPECT_EQ(sim::readMenuScreen(host.world.screen.frame).selected, 1);
}

TEST_F(MenuMoveRefused, OpenFailsWhenTheMenuDoesNotOpen) {
    run({"frames 2", "set pause-menu on"});
    EXPECT_EQ(sim::runScenarioLine(host, "open"), "open: the menu is not on screen after keypad 4 and 6");
    EXPECT_EQ(sim::runScenarioLine(host, "open pad"), "open: the menu is not on screen after pad controls 205 and 206");
}

// With the headings drawn as the rows are (font, colour, alignment), select
// takes them for rows, and the heading before "Stunde" passes the cursor
// over it: select finds the cursor past the row it was to reach and fails,
// after four steps and before anything is activated (the keypad's fourth
// step was sent before the screen showed the third's).
TEST_F(MenuMoveRefused, SelectFindsTheCursorPastTheRowBeforeTheRowAnswers) {
    run({"frames 2", "open", "activate \"Einstellungen\"", "activate \"Centre Breaks\"",
         "activate \"Menu Schriftarten\"", "activate \"Option Breaks\"", "activate \"Impactish\"", "back", "back",
         "activate \"Menu Farben\"", "activate \"Option Breaks\"", "activate \"Deckkraft\"", "frames 305", "type 255",
         "key tap VK_RETURN", "frames 3", "back", "back", "back"});
    for (const char* line : {"activate \"Stunde\"", "activate \"Stunde\" pad"}) {
        run({"activate \"Spiel Optionen\""});
        const sim::MenuScreen screen = sim::readMenuScreen(host.world.screen.frame);
        for (const sim::MenuRow& row : screen.rows) EXPECT_FALSE(row.heading) << row.text;
        const std::uint64_t selects = host.world.audio.frontendAll.total();
        EXPECT_EQ(sim::runScenarioLine(host, line), "activate: the cursor passed \"Stunde\" by, to \"Zeit Geschwindigkeit\"")
            << line;
        run({"frames 3"});
        EXPECT_EQ(host.world.audio.frontendAll.total(), selects + 4) << line << ": four steps, and no SELECT";
        run({"back"});
    }
    // Told the way, it keeps going round the page, over the row each time,
    // until its bound of steps.
    run({"activate \"Spiel Optionen\""});
    const std::string error = sim::runScenarioLine(host, "select \"Stunde\" down");
    EXPECT_EQ(error.rfind("select: the cursor did not reach \"Stunde\" in 60 steps; the selection box is on ", 0), 0u)
        << error;
    EXPECT_NE(error.find("; on screen: \"---Map Mods---\", \"Load Map Mod\""), std::string::npos) << error;
}

TEST_F(MenuMoveRefused, TheMenuIsReadOffTheScreen) {
    run({"frames 2", "open", "activate \"Einstellungen\""});
    sim::MenuScreen settings = sim::readMenuScreen(host.world.screen.frame);
    ASSERT_EQ(settings.rows.size(), 6u);
    EXPECT_TRUE(settings.wholePage);
    EXPECT_EQ(settings.selected, 0);
    EXPECT_EQ(settings.rows[0].text, "Menu Farben  ~b~>");
    EXPECT_EQ(settings.rows[0].label, "Menu Farben");
    EXPECT_EQ(settings.rows[2].text, "Centre Titel") << "a value is a text of its own";
    for (const sim::MenuRow& row : settings.rows) EXPECT_FALSE(row.heading) << row.text;

    run({"back", "activate \"Spiel Optionen\""});
    const sim::MenuScreen options = sim::readMenuScreen(host.world.screen.frame);
    ASSERT_EQ(options.rows.size(), 14u) << "the window of the 18 rows";
    EXPECT_FALSE(options.wholePage);
    std::string headings;
    for (const sim::MenuRow& row : options.rows)
        if (row.heading) headings += row.label + ";";
    EXPECT_EQ(headings, "---Map Mods---;---Wetter Optionen---;---Andere Mods---;---Plugins---;Plugin 1;")
        << "the first row under the box among them";

    // The selected row in a look of its own, and its link marked with dashes, is still a row.
    run({"back", "activate \"Einstellungen\"", "activate \"Menu Schriftarten\"", "activate \"Selected Option\"",
         "activate \"Caps\"", "back", "frames 2"});
    const sim::MenuScreen fonts = sim::readMenuScreen(host.world.screen.frame);
    ASSERT_GE(fonts.selected, 0);
    EXPECT_EQ(fonts.rows[fonts.selected].text, "Selected Option  ------");
    EXPECT_FALSE(fonts.rows[fonts.selected].heading);
    EXPECT_EQ(fonts.find("Selected Option"), fonts.selected);
}

}  // namespace
