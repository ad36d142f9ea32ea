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

Lines joined(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

const Lines OpenByHand = {"key down VK_NUMPAD4", "key down VK_NUMPAD6", "frames 2",
                          "key up VK_NUMPAD4",   "key up VK_NUMPAD6",   "frames 2"};

TEST(MenuMoves, PlayTheFramesOfTheKeyLinesTheyStandFor) {
    struct Case {
        const char* what;
        Lines moves, byHand;
    };
    const Lines intoGameOptions = joined({OpenByHand, taps("VK_NUMPAD5", 1, 2)});
    const Case cases[] = {
        {"open and back", {"open", "back"}, joined({OpenByHand, taps("VK_NUMPAD0", 1, 2)})},
        // Down over a heading in three steps, then on at once from where the
        // last step left the cursor, then a frame later, landing on a heading.
        {"down over headings, one select after another",
         {"open", "activate \"Spiel Optionen\"", "select \"Stunde\"", "select \"Unsichtbar\"", "frames 1",
          "activate \"Gravity Gun\""},
         joined({intoGameOptions, taps("VK_NUMPAD2", 3), taps("VK_NUMPAD2", 2), {"frames 1"}, taps("VK_NUMPAD2", 1),
                 taps("VK_NUMPAD5", 1, 2)})},
        {"up over a heading",
         {"open", "activate \"Spiel Optionen\"", "select \"Gravity Gun\"", "select \"Zeit Geschwindigkeit\""},
         joined({intoGameOptions, taps("VK_NUMPAD2", 6), taps("VK_NUMPAD8", 2)})},
        // Row 5 of 6 lies two steps up round the top; back to row 1, two steps down round the end.
        {"the shorter way round the ends of a page",
         {"open", "select \"Einstellungen\"", "select \"Spiel Optionen\""},
         joined({OpenByHand, taps("VK_NUMPAD8", 2), taps("VK_NUMPAD2", 2)})},
        {"the way it is told",
         {"open", "activate \"Einstellungen\" down", "activate \"Menu Position\"", "select \"Menu Farben\" up"},
         joined({OpenByHand, taps("VK_NUMPAD2", 4), taps("VK_NUMPAD5", 1, 2), taps("VK_NUMPAD8", 1),
                 taps("VK_NUMPAD5", 1, 2), taps("VK_NUMPAD8", 5)})},
    };
    for (const Case& c : cases) {
        const std::string moves = traceOf(joined({{"frames 2"}, c.moves, {"frames 3"}}));
        EXPECT_FALSE(moves.empty()) << c.what;
        EXPECT_EQ(firstDifference(moves, traceOf(joined({{"frames 2"}, c.byHand, {"frames 3"}}))), "") << c.what;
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
        {{"open"},
         "select \"Nope\"",
         "select: no row reads \"Nope\"; on screen: \"Spiel Optionen\", \"Coming Soon\", \"Recovery\", "
         "\"Online Player\", \"Einstellungen\", \"--YouTube Vexlor--\""},
        {gameOptions, "activate \"Nope\"",
         "activate: no row reads \"Nope\"; on screen: \"Load Map Mod\", \"Teleportieren zum Map Mod\", \"Stunde\", "
         "\"Zeit Geschwindigkeit\", \"Unsichtbar\", \"Gravity Gun\", \"GTA 2 Kamera\", \"Massaker Mode\", "
         "\"Erstelle Escort\" and the headings \"---Map Mods---\", \"---Wetter Optionen---\", \"---Andere Mods---\", "
         "\"---Plugins---\", \"Plugin 1\""},
        {gameOptions, "select \"---Wetter Optionen---\"", "is a heading, which the cursor passes over"},
        // Four of the page's eighteen rows are off screen: round the top is no way.
        {gameOptions, "select \"Erstelle Escort\" up",
         "the way going up from \"---Map Mods---\" to \"Erstelle Escort\" passes rows off screen"},
        {{"open", "key tap VK_NUMPAD2", "frames 1"}, "select \"Recovery\"",
         "the menu answered a key in the last frame (NAV_UP_DOWN)"},
        {{"open", "key tap VK_NUMPAD5", "frames 1"}, "select \"Stunde\"",
         "the menu answered a key in the last frame (SELECT)"},
        // The third step reached a heading; in the frame shown it passes the cursor on.
        {joined({gameOptions, taps("VK_NUMPAD2", 2), taps("VK_NUMPAD2", 1, 2)}), "select \"Gravity Gun\"",
         "the selection box is on the heading \"---Wetter Optionen---\", which passes the cursor on"},
        {{}, "select \"Spiel Optionen\"", "select: the menu is not on screen"},
        {{}, "back", "back: the menu is not on screen"},
        {{"open"}, "select", "usage: select LABEL [up|down]"},
        {{"open"}, "activate \"Recovery\" sideways", "usage: activate LABEL [up|down]"},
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

TEST_F(MenuMoveRefused, OpenFailsWhenTheMenuDoesNotOpen) {
    run({"frames 2", "set pause-menu on"});
    EXPECT_EQ(sim::runScenarioLine(host, "open"), "open: the menu is not on screen after keypad 4 and 6");
}

// With the headings drawn as the rows are (font, colour, alignment), select
// takes them for rows and counts a step too many; activate finds the box
// off the row before it releases keypad 5, and nothing is activated.
TEST_F(MenuMoveRefused, ActivateFindsTheBoxOffTheRowBeforeTheRowAnswers) {
    run({"frames 2", "open", "activate \"Einstellungen\"", "activate \"Centre Breaks\"",
         "activate \"Menu Schriftarten\"", "activate \"Option Breaks\"", "activate \"Impactish\"", "back", "back",
         "activate \"Menu Farben\"", "activate \"Option Breaks\"", "activate \"Deckkraft\"", "frames 305", "type 255",
         "key tap VK_RETURN", "frames 3", "back", "back", "back", "activate \"Spiel Optionen\""});
    const sim::MenuScreen screen = sim::readMenuScreen(host.world.screen.frame);
    for (const sim::MenuRow& row : screen.rows) EXPECT_FALSE(row.heading) << row.text;
    const std::uint64_t selects = host.world.audio.frontendAll.total();
    EXPECT_EQ(sim::runScenarioLine(host, "activate \"Stunde\""),
              "activate: the selection box is on \"Zeit Geschwindigkeit\", not on \"Stunde\"");
    run({"frames 3"});
    EXPECT_EQ(host.world.audio.frontendAll.total(), selects + 4) << "four steps, and no SELECT";
}

TEST_F(MenuMoveRefused, TheMenuIsReadOffTheScreen) {
    run({"frames 2", "open"});
    sim::MenuScreen main = sim::readMenuScreen(host.world.screen.frame);
    ASSERT_EQ(main.rows.size(), 6u);
    EXPECT_TRUE(main.wholePage);
    EXPECT_EQ(main.selected, 0);
    EXPECT_EQ(main.rows[0].text, "Spiel Optionen  ~b~>");
    EXPECT_EQ(main.rows[0].label, "Spiel Optionen");
    for (const sim::MenuRow& row : main.rows) EXPECT_FALSE(row.heading) << row.text;

    run({"activate \"Spiel Optionen\""});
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
    main = sim::readMenuScreen(host.world.screen.frame);
    ASSERT_GE(main.selected, 0);
    EXPECT_EQ(main.rows[main.selected].text, "Selected Option  ------");
    EXPECT_FALSE(main.rows[main.selected].heading);
    EXPECT_EQ(main.find("Selected Option"), main.selected);
}

}  // namespace
