// Whole frames as the game sees them, call by call: what a closed frame of
// the plug-in asks, what navigation does after the page has drawn and in
// which order (the engine on the tests' own pages), and where on the
// plug-in's game-options page each row's effect runs: during the rows, or
// in the one reaction after the last row.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "call_lines.h"
#include "menu_fixture.h"

namespace {

using calllines::line;
using Lines = std::vector<std::string>;

Lines linesOf(const sim::Host& host, std::uint32_t frame) { return calllines::of(host.callsInFrame(frame)); }

class FrameCalls : public MenuTest {
protected:
    // The plug-in loaded afresh: menu closed, look and switches at their defaults.
    void reload() {
        run({"unload", "set pause-menu off", "load"});
        for (int control : {223, 232, 233, 225, 189, 190}) run({"pad up " + std::to_string(control)});
    }
};

using NavigationCalls = EngineTest;

std::string sound(const char* name, const char* soundSet) {
    return line("PLAY_SOUND_FRONTEND", -1, name, soundSet, 0);
}
const std::string NavSound = sound("NAV_UP_DOWN", "HUD_FRONTEND_DEFAULT_SOUNDSET");
const std::string BackSound = sound("BACK", "HUD_FRONTEND_DEFAULT_SOUNDSET");
const std::string Up = line("IS_DISABLED_CONTROL_JUST_PRESSED", 2, 232);
const std::string Down = line("IS_DISABLED_CONTROL_JUST_PRESSED", 2, 233);
const std::string Back = line("IS_DISABLED_CONTROL_JUST_PRESSED", 2, 225);
const std::string OpenCombo = line("IS_DISABLED_CONTROL_PRESSED", 2, 206);
const std::string BeatNotDue = line("GET_GAME_TIMER");

TEST_F(FrameCalls, AClosedFrameReadsTheScreenTheVehicleAndTheCombinationOnly) {
    frames(3);
    EXPECT_EQ(linesOf(host, host.frame()), (Lines{line("GET_SCREEN_RESOLUTION") + " & &", line("PLAYER_PED_ID"),
                                            line("GET_VEHICLE_PED_IS_IN", host.world.entities.playerPed, 0),
                                            OpenCombo}));
}

// What an open frame does after its page has drawn: navigation, then the
// colour beat. The 70 calls of the control suppression (their order is the
// controls' own test) stand between the three HUD calls and the tests of
// up, down and back. Up, down and back are tested one after another, so a
// frame can make two moves; the test of the combination sees the page that
// the moves left (none on the first page). "Rows" is entered through row 2
// of "Start", which has five rows.
//
//   page    pad down     before suppression           after suppression
//   Start   -            pause test, HUD              up, down, back, beat
//   Rows    -            pause test, HUD              up, down, back, combination, beat
//   Rows    225          pause test, HUD              up, down, back + BACK, beat (now on Start)
//   Start   232 and 233  pause test, HUD              up + NAV, down + NAV, back, beat (wrapped to 5, then to 1)
//   Rows    233 and 225  pause test, HUD              up, down + NAV, back + BACK, beat (Start, row 2)
//   Rows    pause menu   pause test + close, HUD      up, down, back, combination, beat (closed)
TEST_F(NavigationCalls, NavigationRunsAfterThePageInItsFixedOrder) {
    const Lines Head = {line("IS_PAUSE_MENU_ACTIVE"), line("DISPLAY_AMMO_THIS_FRAME", 0), line("DISPLAY_CASH", 0),
                        line("SET_RADAR_ZOOM", 0)};
    const Lines HeadClosing = {line("IS_PAUSE_MENU_ACTIVE"), line("ENABLE_ALL_CONTROL_ACTIONS", 2), BackSound,
                               line("DISPLAY_AMMO_THIS_FRAME", 0), line("DISPLAY_CASH", 0), line("SET_RADAR_ZOOM", 0)};
    struct Case {
        const char* what;
        bool onRows;
        std::vector<int> pads;
        bool pause;
        Lines head, tail;
        const char* titleAfter;  // null: closed
        int cursorAfter;
    };
    const Case cases[] = {
        {"first page at rest", false, {}, false, Head, {Up, Down, Back, BeatNotDue}, "Start", 1},
        {"child page at rest", true, {}, false, Head, {Up, Down, Back, OpenCombo, BeatNotDue}, "Rows", 1},
        {"back on the child page", true, {225}, false, Head, {Up, Down, Back, BackSound, BeatNotDue}, "Start", 2},
        {"up and down on row 1 of the first page", false, {232, 233}, false, Head,
         {Up, NavSound, Down, NavSound, Back, BeatNotDue}, "Start", 1},
        {"down and back on the child page", true, {233, 225}, false, Head,
         {Up, Down, NavSound, Back, BackSound, BeatNotDue}, "Start", 2},
        {"pause menu on the child page", true, {}, true, HeadClosing, {Up, Down, Back, OpenCombo, BeatNotDue},
         nullptr, 0},
    };
    const std::set<std::string> suppression = {"HIDE_HELP_TEXT_THIS_FRAME", "SET_CINEMATIC_BUTTON_ACTIVE",
                                               "DISABLE_CONTROL_ACTION", "SET_INPUT_EXCLUSIVE",
                                               "HIDE_HUD_COMPONENT_THIS_FRAME"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startEngine(testpages::catalogue);
        for (int control : {223, 232, 233, 225, 189, 190}) run({"pad up " + std::to_string(control)});
        openMenu();
        if (c.onRows) goToPage({"Rows"});
        ASSERT_EQ(cursor(), 1);
        for (int pad : c.pads) run({"pad down " + std::to_string(pad)});
        if (c.pause) run({"set pause-menu on"});
        frames(1);
        const Lines all = linesOf(host, host.frame());
        for (int pad : c.pads) run({"pad up " + std::to_string(pad)});
        run({"set pause-menu off"});

        const auto start = std::find(all.begin(), all.end(), line("IS_PAUSE_MENU_ACTIVE"));
        ASSERT_TRUE(start != all.end() && start != all.begin());
        EXPECT_EQ(start[-1].rfind("_DRAW_TEXT ", 0), 0u) << "the page's last text comes right before: " << start[-1];
        const Lines rest(start, all.end());
        ASSERT_GE(rest.size(), c.head.size() + 70);
        EXPECT_EQ(Lines(rest.begin(), rest.begin() + static_cast<long>(c.head.size())), c.head);
        const auto suppressed = rest.begin() + static_cast<long>(c.head.size());
        for (auto it = suppressed; it != suppressed + 70; ++it)
            EXPECT_EQ(suppression.count(it->substr(0, it->find(' '))), 1u) << *it;
        EXPECT_EQ(Lines(suppressed + 70, rest.end()), c.tail);

        frames(1);
        if (c.titleAfter == nullptr) {
            EXPECT_FALSE(menuDrawn());
        } else {
            ASSERT_NE(title(), nullptr);
            EXPECT_EQ(title()->text, c.titleAfter);
            EXPECT_EQ(cursor(), c.cursorAfter);
        }
    }
}

// Position in one frame's calls of the _DRAW_TEXT of each "STRING" text.
struct DrawnAt {
    std::string text;
    std::size_t index;
};

std::vector<DrawnAt> stringDraws(const std::vector<const sim::CallRecord*>& calls) {
    std::vector<DrawnAt> draws;
    std::string pending;
    for (std::size_t n = 0; n < calls.size(); ++n) {
        if (calls[n]->id == NativeId::ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME) pending = calls[n]->str(0);
        if (calls[n]->id == NativeId::_SET_TEXT_ENTRY) pending.clear();
        if (calls[n]->id == NativeId::_DRAW_TEXT && !pending.empty()) draws.push_back({pending, n});
    }
    return draws;
}

// The game-options page reads the hour first, draws its rows, and then runs
// one reaction; two rows act while they are drawn instead. Each case
// activates one row (pad 223; for the value rows pad 190, right) and finds
// where in that frame the first call of its effect stands.
//
//   row                          first call of the effect       stands
//   "Load Map Mod"               GET_HASH_KEY                   after the last row drawn
//   "Teleportieren zum Map Mod"  IS_PED_IN_ANY_VEHICLE          after its own label, before the next row
//   "Stunde" right               NETWORK_OVERRIDE_CLOCK_TIME    after the last row drawn
//   "Zeit Geschwindigkeit" right SET_TIME_SCALE                 after the last row drawn
//   "Unsichtbar"                 SET_ENTITY_VISIBLE             after the last row drawn
//   "Gravity Gun"                _DRAW_SUBTITLE_TIMED           after the last row drawn
//   "GTA 2 Kamera"               CREATE_CAM                     after the last row drawn
//   "Erstelle Escort"            IS_WAYPOINT_ACTIVE             before its own label (its row action)
TEST_F(FrameCalls, GameOptionsRowsActDuringTheRowsOrInTheReactionAfterThem) {
    enum Where { AfterRows, AfterOwnLabel, BeforeOwnLabel };
    struct Case {
        const char* row;
        int control;
        NativeId effect;
        Where where;
    };
    const Case cases[] = {
        {"Load Map Mod", 223, NativeId::GET_HASH_KEY, AfterRows},
        {"Teleportieren zum Map Mod", 223, NativeId::IS_PED_IN_ANY_VEHICLE, AfterOwnLabel},
        {"Stunde", 190, NativeId::NETWORK_OVERRIDE_CLOCK_TIME, AfterRows},
        {"Zeit Geschwindigkeit", 190, NativeId::SET_TIME_SCALE, AfterRows},
        {"Unsichtbar", 223, NativeId::SET_ENTITY_VISIBLE, AfterRows},
        {"Gravity Gun", 223, NativeId::_DRAW_SUBTITLE_TIMED, AfterRows},
        {"GTA 2 Kamera", 223, NativeId::CREATE_CAM, AfterRows},
        {"Erstelle Escort", 223, NativeId::IS_WAYPOINT_ACTIVE, BeforeOwnLabel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        reload();
        openMenu();
        goToPage({"Spiel Optionen"});
        moveTo(c.row);

        const std::vector<const sim::CallRecord*> resting = host.callsInFrame(host.frame());
        const auto vehicle = std::find_if(resting.begin(), resting.end(), [](const sim::CallRecord* r) {
            return r->id == NativeId::GET_VEHICLE_PED_IS_IN;
        });
        ASSERT_TRUE(vehicle != resting.end() && vehicle + 1 != resting.end());
        EXPECT_EQ(vehicle[1]->id, NativeId::GET_CLOCK_HOURS) << "the hour is read before the title";

        run({"pad down " + std::to_string(c.control), "frames 1"});
        const std::uint32_t frame = host.frame();
        run({"pad up " + std::to_string(c.control), "frames 1"});
        const std::vector<const sim::CallRecord*> calls = host.callsInFrame(frame);
        const auto effectAt = std::find_if(calls.begin(), calls.end(),
                                           [&](const sim::CallRecord* r) { return r->id == c.effect; });
        ASSERT_NE(effectAt, calls.end()) << "the effect did not start in the frame of the activation";
        const std::size_t effect = static_cast<std::size_t>(effectAt - calls.begin());

        std::vector<std::string> before, after;
        for (const DrawnAt& d : stringDraws(calls)) (d.index < effect ? before : after).push_back(d.text);
        switch (c.where) {
            case AfterRows: {
                ASSERT_FALSE(before.empty());
                EXPECT_EQ(before.back(), "Plugin 1") << "row 14, the last one in the window";
                EXPECT_TRUE(after.empty()) << "first text after the effect: " << after.front();
                const auto pause = std::find_if(calls.begin(), calls.end(), [](const sim::CallRecord* r) {
                    return r->id == NativeId::IS_PAUSE_MENU_ACTIVE;
                });
                EXPECT_TRUE(pause == calls.end() || pause > effectAt) << "navigation came first";
                break;
            }
            case AfterOwnLabel:
                ASSERT_FALSE(before.empty());
                ASSERT_FALSE(after.empty());
                EXPECT_EQ(before.back(), c.row);
                EXPECT_EQ(after.front(), "---Wetter Optionen---");
                break;
            case BeforeOwnLabel:
                ASSERT_FALSE(before.empty());
                ASSERT_FALSE(after.empty());
                EXPECT_EQ(before.back(), "OFF") << "the indicator of the row above";
                EXPECT_EQ(after.front(), c.row);
                break;
        }
    }
}

}  // namespace
