// Opening, closing, going back, wrap-around and the break-row rules, over
// whole frames of the engine on the tests' own pages (test_pages.h).
#include <string>
#include <vector>

#include "menu_fixture.h"

namespace {

using Navigation = EngineTest;

int callsInFrame(const sim::Host& host, NativeId id) { return static_cast<int>(host.callsOf(id, host.frame()).size()); }

constexpr int StartRows = 5;

TEST_F(Navigation, OpensOnTheFirstPageAndShowsAnEmptyListForOneFrame) {
    run({"frames 1", "key down VK_NUMPAD4", "key down VK_NUMPAD6", "frames 1"});
    ASSERT_EQ(host.world.audio.frontendThisFrame.size(), 1u);
    EXPECT_EQ(host.world.audio.frontendThisFrame[0].name, "FocusIn");
    EXPECT_EQ(host.world.audio.frontendThisFrame[0].soundSet, "HintCamSounds");
    EXPECT_FALSE(menuDrawn()) << "the frame was drawn before the menu opened";

    run({"key up VK_NUMPAD4", "key up VK_NUMPAD6", "frames 1"});
    EXPECT_EQ(counter(), std::make_pair(1, 0));
    ASSERT_NE(title(), nullptr);
    EXPECT_EQ(title()->text, "Start");
    EXPECT_EQ(rowLabels().size(), static_cast<std::size_t>(StartRows));

    frames(1);
    EXPECT_EQ(counter(), std::make_pair(1, StartRows));
    EXPECT_EQ(selectedRow(), "Long  ~b~>");
}

TEST_F(Navigation, BackOnTheFirstPageClosesAndGivesTheControlsBack) {
    openMenu();
    run({"key tap VK_NUMPAD0", "frames 1"});
    EXPECT_EQ(soundsThisFrame(), std::vector<std::string>{"BACK"});
    const auto enables = host.callsOf(NativeId::ENABLE_ALL_CONTROL_ACTIONS, host.frame());
    ASSERT_EQ(enables.size(), 1u);
    EXPECT_EQ(enables[0]->num(0), 2);
    frames(2);
    EXPECT_FALSE(menuDrawn());
    EXPECT_EQ(callsInFrame(host, NativeId::DISABLE_CONTROL_ACTION), 0) << "a closed menu suppresses nothing";
}

TEST_F(Navigation, TheCombinationDoesNothingOnTheFirstPage) {
    openMenu();
    run({"key down VK_NUMPAD4", "key down VK_NUMPAD6", "frames 3"});
    EXPECT_TRUE(menuDrawn());
    EXPECT_EQ(title()->text, "Start");
    EXPECT_EQ(host.world.input.enableAllControlTotal, 0);
}

// On a child page the combination closes; still held on the next frame it
// opens the first page again, at row 1.
TEST_F(Navigation, TheCombinationClosesAChildPageAndReopensTheFirstPageWhileHeld) {
    openMenu();
    goToPage({"Rows"});
    ASSERT_EQ(title()->text, "Rows");
    run({"key down VK_NUMPAD4", "key down VK_NUMPAD6", "frames 1"});
    EXPECT_EQ(soundsThisFrame(), std::vector<std::string>{"BACK"});
    EXPECT_EQ(host.world.input.enableAllControlCalls, 1);
    frames(1);
    EXPECT_FALSE(menuDrawn());
    EXPECT_EQ(soundsThisFrame(), std::vector<std::string>{"FocusIn"});
    run({"key up VK_NUMPAD4", "key up VK_NUMPAD6", "frames 2"});
    EXPECT_EQ(title()->text, "Start");
    EXPECT_EQ(counter(), std::make_pair(1, StartRows));
}

TEST_F(Navigation, BackReturnsToTheParentOnTheRowThroughWhichTheChildWasEntered) {
    struct Case {
        const char* link;
        int row;
        const char* childTitle;  // null: the empty page, which has none
    };
    const Case cases[] = {
        {"Long", 1, "Fifteen letters"}, {"Rows", 2, "Rows"}, {"Breaks", 3, "Breaks"}, {"Empty", 4, nullptr},
        {"Deep", 5, "Fourteen chars"},
    };
    openMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        goToPage({c.link});
        if (c.childTitle == nullptr) {
            EXPECT_EQ(title(), nullptr);
            EXPECT_TRUE(rowLabels().empty());
        } else {
            ASSERT_NE(title(), nullptr);
            EXPECT_EQ(title()->text, c.childTitle);
        }
        run({"key tap VK_NUMPAD0", "frames 1"});
        EXPECT_EQ(soundsThisFrame(), std::vector<std::string>{"BACK"});
        frames(1);
        EXPECT_EQ(title()->text, "Start");
        EXPECT_EQ(cursor(), c.row);
    }
}

TEST_F(Navigation, TwoLevelsDownBackRestoresEachParentsRow) {
    openMenu();
    goToPage({"Rows", "Deeper"});
    ASSERT_EQ(title()->text, "Fourteen chars");
    tap("VK_NUMPAD0");
    EXPECT_EQ(title()->text, "Rows");
    EXPECT_EQ(cursor(), 2);
    tap("VK_NUMPAD0");
    EXPECT_EQ(title()->text, "Start");
    EXPECT_EQ(cursor(), 2);
}

TEST_F(Navigation, UpAndDownWrapAroundAtTheEnds) {
    openMenu();
    struct Step {
        const char* key;
        int cursor;
    };
    const Step steps[] = {{"VK_NUMPAD8", StartRows}, {"VK_NUMPAD2", 1}, {"VK_NUMPAD2", 2}, {"VK_NUMPAD8", 1}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.key);
        run({std::string("key tap ") + s.key, "frames 1"});
        EXPECT_EQ(soundsThisFrame(), std::vector<std::string>{"NAV_UP_DOWN"});
        frames(1);
        EXPECT_EQ(cursor(), s.cursor);
    }
}

// A page without rows has a row count of 0. The wrap tests are equalities
// with 1 and with that count, in 16-bit arithmetic.
//
//   key    cursor before   rule                              cursor after
//   up     1               1: wrap to the row count          0
//   up     0               not 1: one up                     65535
//   down   65535           not the row count: one down       0
//   down   0               the row count: wrap to the first  1
TEST_F(Navigation, OutsideItsRowsTheCursorMovesByOneWithoutWrapping) {
    openMenu();
    goToPage({"Empty"});
    ASSERT_EQ(counter(), std::make_pair(1, 0));
    struct Step {
        const char* key;
        int cursor;
    };
    const Step steps[] = {{"VK_NUMPAD8", 0}, {"VK_NUMPAD8", 65535}, {"VK_NUMPAD2", 0}, {"VK_NUMPAD2", 1}};
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.key) + " to " + std::to_string(s.cursor));
        tap(s.key);
        EXPECT_EQ(counter(), std::make_pair(s.cursor, 0));
    }
    tap("VK_NUMPAD0");
    EXPECT_EQ(title()->text, "Start");
    EXPECT_EQ(cursor(), 4);
}

TEST_F(Navigation, ThePauseMenuClosesTheMenuOnceAndItStaysClosed) {
    openMenu();
    run({"set pause-menu on", "frames 1"});
    EXPECT_EQ(host.world.input.enableAllControlCalls, 1);
    EXPECT_EQ(soundsThisFrame(), std::vector<std::string>{"BACK"});
    frames(3);
    EXPECT_FALSE(menuDrawn());
    EXPECT_EQ(host.world.input.enableAllControlTotal, 1);
    run({"set pause-menu off", "frames 3"});
    EXPECT_FALSE(menuDrawn()) << "opening needs the combination again";
}

// Held over the game's pause menu, the combination would open the menu on
// one frame and the pause test would close it on the next, each time with a
// sound. The pause menu is asked only while the combination holds.
//
//   frames   pause menu   combination   opens   sounds   pause tests a frame
//   1-5      on           -             no      none     0
//   6-65     on           held          no      none     1
//   66       off          held          yes     FocusIn  1
TEST_F(Navigation, TheCombinationHeldOverThePauseMenuNeitherOpensNorSounds) {
    run({"frames 1", "set pause-menu on"});
    struct Span {
        const char* what;
        int frames;
        std::vector<std::string> lines;  // run before the span's frames
        int pauseTests;
    };
    const Span spans[] = {
        {"pause menu up, no combination", 5, {}, 0},
        {"the combination held over it", 60, {"key down VK_NUMPAD4", "key down VK_NUMPAD6"}, 1},
    };
    for (const Span& s : spans) {
        SCOPED_TRACE(s.what);
        run(s.lines);
        for (int n = 0; n < s.frames; ++n) {
            frames(1);
            ASSERT_EQ(callsInFrame(host, NativeId::IS_PAUSE_MENU_ACTIVE), s.pauseTests) << "frame " << n + 1;
            ASSERT_TRUE(soundsThisFrame().empty()) << "frame " << n + 1;
            ASSERT_FALSE(menuDrawn()) << "frame " << n + 1;
        }
    }
    EXPECT_EQ(host.world.input.enableAllControlTotal, 0) << "never opened, so never closed";
    run({"set pause-menu off", "frames 1"});
    EXPECT_EQ(soundsThisFrame(), std::vector<std::string>{"FocusIn"}) << "still held once the pause menu is gone";
    frames(1);
    EXPECT_EQ(title()->text, "Start");
}

// The Breaks page: rows 1, 4, 7 and 8 are break rows.
//
//   move   counter on the frame after   a frame later   why
//   -      1                            1               entered: lastMove None keeps the cursor on the break
//   down   2                            2
//   down   3                            3
//   down   4                            5               a break passed downward within its own frame
//   up     4                            3               passed upward: the row above is seen next frame
//   down   4                            5
//   down   6                            6
//   up     5                            5
TEST_F(Navigation, BreakRowsPassTheCursorOnInTheDirectionOfTheLastMove) {
    openMenu();
    goToPage({"Breaks"});
    ASSERT_EQ(title()->text, "Breaks");
    frames(3);
    EXPECT_EQ(counter(), std::make_pair(1, 8));
    EXPECT_EQ(selectedRow(), "---Top---");

    struct Step {
        const char* key;
        int afterMove, frameLater;
    };
    const Step steps[] = {
        {"VK_NUMPAD2", 2, 2}, {"VK_NUMPAD2", 3, 3}, {"VK_NUMPAD2", 4, 5}, {"VK_NUMPAD8", 4, 3},
        {"VK_NUMPAD2", 4, 5}, {"VK_NUMPAD2", 6, 6}, {"VK_NUMPAD8", 5, 5},
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("step " + std::to_string(++n) + ": " + s.key);
        tap(s.key);
        EXPECT_EQ(cursor(), s.afterMove);
        frames(1);
        EXPECT_EQ(cursor(), s.frameLater);
        frames(2);
        EXPECT_EQ(cursor(), s.frameLater) << "the cursor rests until the user moves";
    }
}

// The Breaks page begins with one break row and ends with two. Up past the
// first selectable row and down past the last wrap over them, with the wrap
// sound, straight onto the row at the other end: no frame shows the cursor
// outside the rows or the box on a row that cannot be selected.
//
//   from                     key    to
//   "---Top---" (entered)    up     "Four" (6)
//   "Four"                   down   "One" (2)
//   "One"                    up     "Four"
//   "Four"                   down   "One"
TEST_F(Navigation, APageWrapsOverTheBreakRowsAtItsEnds) {
    openMenu();
    goToPage({"Breaks"});
    ASSERT_EQ(counter(), std::make_pair(1, 8));
    struct Step {
        const char* key;
        int cursor;
        const char* row;
    };
    const Step steps[] = {
        {"VK_NUMPAD8", 6, "Four"}, {"VK_NUMPAD2", 2, "One"}, {"VK_NUMPAD8", 6, "Four"}, {"VK_NUMPAD2", 2, "One"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.key) + " to " + s.row);
        run({std::string("key tap ") + s.key, "frames 1"});
        EXPECT_EQ(soundsThisFrame(), std::vector<std::string>{"NAV_UP_DOWN"});
        for (int frame = 0; frame < 4; ++frame) {
            frames(1);
            EXPECT_EQ(counter(), std::make_pair(s.cursor, 8)) << "frame " << frame + 1 << " after the move";
            EXPECT_EQ(selectedRow(), s.row) << "frame " << frame + 1 << " after the move";
        }
    }
}

}  // namespace
