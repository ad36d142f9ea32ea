// What a careless player and a hostile game may feed the menu, one row each:
// what the player sees, and that nothing else changed (no crash, no call on a
// handle the plug-in deleted, no entity or camera left behind that the row
// does not name, and a menu that still opens on its main page afterwards).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "feature_menu.h"
#include "world/summary.h"

namespace {

// Row's play takes a BadInput& while BadInput derives from WithParamInterface<Row>, so each needs
// the other. This declaration is enough for the std::function signature; the lambdas that call
// members come in Rows, after the full class.
class BadInput;

struct Row {
    const char* input;
    const char* playerSees;
    std::function<void(BadInput&)> play;  // runs the row and checks what the player sees
    // Live entities the script made and scripted cameras once the row is over.
    int scriptPeds = 0, scriptVehicles = 0, scriptObjects = 0, cameras = 0;
};

// GoogleTest finds this by argument-dependent lookup when it prints the parameter, so it has to
// stay in Row's namespace.
void PrintTo(const Row& row, std::ostream* out) { *out << row.input; }

// The lambdas in Rows are not members of the fixture, so the using-declarations make the inherited
// helpers public for them. The test body passes *this as the BadInput& that a row plays on.
class BadInput : public FeatureMenuTest, public ::testing::WithParamInterface<Row> {
public:
    using FeatureMenuTest::activate;
    using FeatureMenuTest::calls;
    using FeatureMenuTest::goToPage;
    using FeatureMenuTest::hasText;
    using FeatureMenuTest::indicatorOf;
    using FeatureMenuTest::host;
    using FeatureMenuTest::moveTo;
    using FeatureMenuTest::notifications;
    using FeatureMenuTest::openGameOptions;
    using FeatureMenuTest::openMenu;
    using FeatureMenuTest::press;
    using FeatureMenuTest::run;
    using FeatureMenuTest::selectedRow;

    // Takes any rectangle in the current frame as the menu, so the box of a running typed entry
    // counts as well.
    bool menuShown() const { return !host.world.screen.frame.rects.empty(); }

    // A row may end on a page below the main one, so this goes back press by press, with a frame
    // after each for the screen to follow. The bound of 25 turns a menu that will not close into a
    // failed assertion in the test body instead of an endless loop.
    void closeMenu() {
        for (int n = 0; n < 25 && menuShown(); ++n) {
            press("VK_NUMPAD0");
            run({"frames 1"});
        }
    }

    // Opens the typed entry of "Rot" on the title box's colour page and waits out its slide-in.
    void beginRedEntry() {
        openMenu();
        goToPage({"Einstellungen", "Menu Farben", "Title Box"});
        moveTo("Rot");
        press("VK_NUMPAD5");
        run({"frames 320"});
    }

    // The title box's red after typing `text` into "Rot" and pressing Enter.
    int typedRed(const std::string& text) {
        beginRedEntry();
        // The frames after Enter come before redShown looks, because it reads the colour from the
        // drawn frame and not from the menu's state.
        run({"type " + text, "key tap VK_RETURN", "frames 3"});
        return redShown();
    }

    // Finds the title box by its exact height on the screen. The answer -1 is no colour value, so
    // a frame without the box fails the comparison instead of passing for some red.
    int redShown() const {
        for (const sim::DrawnRect& r : host.world.screen.frame.rects)
            if (r.y == 0.1175f) return r.colour.r;
        return -1;
    }

    // The typed text is told from the page's labels by its font alone, and the first match is
    // returned; an empty string means that no such text was drawn.
    std::string typedShown() const {
        for (const sim::DrawnText& t : host.world.screen.frame.texts)
            if (t.style.font == 14) return t.text;
        return "";
    }
};

// The two trailing counts default to 0, so a row that leaves them out demands that nothing made by
// the script is left. A "set" command inside a row changes the host from that point on, which lets
// one row try both answers of the game.
const std::vector<Row> Rows = {
    {"key codes of 255 and above, down and up, with every flag",
     "nothing: the menu stays closed and the frames make the calls of a quiet frame",
     [](BadInput& t) {
         t.run({"frames 2"});
         // The frame before any key is queued is the yardstick for the comparison below.
         const std::uint32_t quiet = t.host.frame();
         // Six codes with eight flag patterns give 48 messages. 0x80000060 ends in 0x60, the
         // Windows code of VK_NUMPAD0, so a code cut down to its low byte would turn into a key
         // the menu uses.
         for (const std::uint32_t code : {255u, 256u, 0x1FFu, 0xFFFFu, 0x80000060u, 0xFFFFFFFFu})
             for (int flags = 0; flags < 8; ++flags) {
                 sim::KeyMessage m;
                 m.key = code;
                 // The three bits of the counter are the three flags: 5 is with Alt, not down
                 // before, up now.
                 m.isWithAlt = flags & 1;
                 m.wasDownBefore = (flags >> 1) & 1;
                 m.isUpNow = (flags >> 2) & 1;
                 t.host.queueKey(m);
             }
         t.run({"frames 3"});
         // Compares the number of calls, not their names, in the last of the three frames.
         EXPECT_EQ(t.host.callsInFrame(t.host.frame()).size(), t.host.callsInFrame(quiet).size());
         EXPECT_FALSE(t.menuShown());
     }},
    {"60 characters typed into a colour value",
     "the first 49 typed, the rest dropped; the game reads their leading 1234567890, too big: red unchanged",
     [](BadInput& t) {
         const std::string sixty = "1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890ABCDEFGHIJKLMN";
         t.beginRedEntry();
         t.run({"type " + sixty});
         // The 49 characters kept are the ten digits, the 26 letters, the ten digits again and
         // "ABC".
         EXPECT_EQ(t.typedShown(), sixty.substr(0, 49));
         t.run({"key tap VK_RETURN", "frames 3"});
         // 167 is the red the title box had before the entry. 1234567890 still fits a signed
         // 32-bit number, so it is refused for its size as a colour; the next row goes past the
         // 32-bit range.
         EXPECT_EQ(t.redShown(), 167);
     }},
    {"a typed value past the 32-bit range",
     "the game reads its largest number, refused (documented answer); the game cannot read it: 0 (older answer)",
     [](BadInput& t) {
         EXPECT_EQ(t.typedRed("99999999999"), 167);
         t.run({"set string-to-int zero-on-success"});
         // With the older answer the same text reads as 0, which is a valid red and is therefore
         // taken over.
         EXPECT_EQ(t.typedRed("99999999999"), 0);
     }},
    {"typed text that is not a number",
     "the number of its leading digits (documented answer), or 0 (older answer)",
     [](BadInput& t) {
         EXPECT_EQ(t.typedRed("12AB"), 12);
         t.run({"set string-to-int zero-on-success"});
         EXPECT_EQ(t.typedRed("12AB"), 0) << "the entry goes on from 12AB: 12AB12AB";
     }},
    {"Enter held for many frames on a page, then a typed entry",
     "the cursor does not move while Enter is held; an entry begun 5 s later reads keys as usual",
     [](BadInput& t) {
         t.openMenu();
         const std::string row = t.selectedRow();
         t.run({"key down VK_RETURN", "frames 600"});
         EXPECT_EQ(t.selectedRow(), row);
         EXPECT_TRUE(t.menuShown());
         // The release has to come before typedRed, which confirms with a tap of the same key.
         // That 77 arrives shows the long hold left nothing behind in the key handling.
         t.run({"key up VK_RETURN", "frames 2"});
         EXPECT_EQ(t.typedRed("77"), 77);
     }},
    {"a container model that never loads, for Load Map Mod", "no ramp and no notification; the menu is back in about 5 s",
     [](BadInput& t) {
         t.run({"model unknown prop_container_01a"});
         t.openGameOptions();
         t.activate("Load Map Mod");
         // 330 frames outlast a wait of 5 s only while a frame takes more than about 15.2 ms of
         // game time; a shorter host frame would need more of them.
         t.run({"frames 330"});
         EXPECT_TRUE(t.hasText("YouTube: Vexlor"));
         EXPECT_EQ(t.notifications("YouTube: ~b~Vexlor"), 0);
     }},
    {"escort models the game does not know",
     "after about 5 s the error \"Escort konnte nicht erstellt werden.\"; no car and no driver; the menu goes on",
     [](BadInput& t) {
         t.run({"waypoint 10 10 100", "model unknown kuruma2", "model unknown a_c_chimp"});
         t.openGameOptions();
         t.activate("Erstelle Escort");
         t.run({"frames 330"});
         // Asserted, because back() on an empty list is undefined.
         ASSERT_FALSE(t.host.world.screen.subtitles.empty());
         EXPECT_EQ(t.host.world.screen.subtitles.back().text, "~r~Error:~s~ Escort konnte nicht erstellt werden.");
         EXPECT_TRUE(t.calls(NativeId::TASK_WARP_PED_INTO_VEHICLE).empty());
         EXPECT_TRUE(t.hasText("YouTube: Vexlor"));
     }},
    {"massacre models that never arrive", "explosions go on around the player; nothing is spawned",
     [](BadInput& t) {
         // The load time is far beyond the 200 frames played, so the models stay on their way for
         // the whole row, unlike the unknown models above.
         t.run({"set model-load-frames 100000"});
         t.openGameOptions();
         t.activate("Massaker Mode");
         t.run({"frames 200"});
         EXPECT_FALSE(t.calls(NativeId::ADD_EXPLOSION).empty());
         EXPECT_TRUE(t.calls(NativeId::CREATE_PED).empty());
         // Rules out attempts that were made and refused; the shared counts after the row rule out
         // cars that were created.
         EXPECT_EQ(t.host.world.entities.creationsRefused, 0);
         t.activate("Massaker Mode");
     }},
    {"a flare effect asset that never loads, for the gravity gun", "the car is held and moved, without a flare",
     [](BadInput& t) {
         // The host spawns this car, not the script, so scriptVehicles stays 0 for this row
         // although the car is alive.
         t.run({"set ptfx-load-frames 100000", "spawn vehicle car kuruma2 -430 1130 326 0",
                "player weapon weapon_pistol"});
         t.openGameOptions();
         t.activate("Gravity Gun");
         t.run({"player aim car both", "frames 60"});
         EXPECT_FALSE(t.calls(NativeId::SET_ENTITY_COORDS_NO_OFFSET).empty());
         EXPECT_EQ(t.host.world.effects.live(), 0);
         t.run({"player aim off", "frames 1"});
         t.activate("Gravity Gun");
     }},
    {"massacre with pools that hold just its bound and deletes refused",
     "the mode keeps its 30 cars and 60 peds alive and the game does not crash", [](BadInput& t) {
         // Each pool has one place more than the mode's bound: 61 for 60 peds, 31 for 30 cars. As
         // control is never granted, entities stay alive that the mode wants gone, and replacing
         // them regardless would overrun the pool.
         t.run({"set pool-peds 61", "set pool-vehicles 31", "set control-enforced on", "set created-controlled off",
                "set control-after never"});
         t.openGameOptions();
         t.activate("Massaker Mode");
         // Recording is off for the 2000 frames, which keeps their calls from piling up, and on
         // again for what follows.
         t.host.keepCalls = false;
         t.run({"frames 2000"});
         t.host.keepCalls = true;
         const sim::WorldSummary s = sim::summarize(t.host.world);
         EXPECT_EQ(s.script(sim::EntityKind::Ped), 60);
         EXPECT_EQ(s.script(sim::EntityKind::Vehicle), 30);
         // Without a refused delete the counts above could hold without the hard case ever having
         // come up. The mode stays on here, so the shared checks must find the same 60 and 30
         // again.
         EXPECT_GT(s.deletesRefused, 0);
     },
     60, 30},
    {"a camera the game refuses", "GTA 2 Kamera reads ON, the view stays the game's; off again leaves no camera",
     [](BadInput& t) {
         t.run({"set camera-refused on"});
         t.openGameOptions();
         t.activate("GTA 2 Kamera");
         t.run({"frames 5"});
         EXPECT_EQ(t.indicatorOf("GTA 2 Kamera"), "ON");
         // One refusal over several frames: the camera is asked for once, not again in each frame.
         EXPECT_EQ(t.host.world.cameras.createsRefused, 1);
         t.activate("GTA 2 Kamera");
         t.run({"frames 2"});
         EXPECT_EQ(t.indicatorOf("GTA 2 Kamera"), "OFF");
     }},
    {"a thousand open and close cycles", "the menu opens and closes each time; the last cycle calls what the first did",
     [](BadInput& t) {
         std::vector<std::string> first, last;
         for (int cycle = 0; cycle < 1000; ++cycle) {
             // The first cycle also loads the menu's textures; the second is the one to match.
             t.host.keepCalls = cycle == 1 || cycle == 999;
             const std::uint32_t from = t.host.frame() + 1;
             t.openMenu();
             const bool shown = t.menuShown();
             t.press("VK_NUMPAD0");
             t.run({"frames 1"});
             if (!shown || t.menuShown()) FAIL() << "cycle " << cycle;
             std::vector<std::string>& names = cycle == 1 ? first : last;
             // For cycles other than 1 the reference names last, but keepCalls is false in all of
             // them except 999, so only that cycle fills it.
             for (std::uint32_t f = from; f <= t.host.frame() && t.host.keepCalls; ++f)
                 for (const sim::CallRecord* c : t.host.callsInFrame(f)) names.emplace_back(c->name());
         }
         t.host.keepCalls = true;
         // Two empty lists would compare equal.
         EXPECT_FALSE(first.empty());
         EXPECT_EQ(first, last);
     }},
};

TEST_P(BadInput, PlayerSeesOnlyWhatTheRowSaysAndTheMenuStillWorks) {
    const Row& row = GetParam();
    SCOPED_TRACE(std::string(row.input) + ": the player sees " + row.playerSees);
    row.play(*this);
    // An ASSERT or FAIL inside a row's lambda leaves only the lambda, so control comes here after
    // a failed row too.
    ASSERT_FALSE(host.failed()) << host.failure();

    // Taken before the menu is closed, so the counts are what the row itself left.
    const sim::WorldSummary s = sim::summarize(host.world);
    EXPECT_EQ(s.script(sim::EntityKind::Ped), row.scriptPeds);
    EXPECT_EQ(s.script(sim::EntityKind::Vehicle), row.scriptVehicles);
    EXPECT_EQ(s.script(sim::EntityKind::Object), row.scriptObjects);
    EXPECT_EQ(s.cameras, row.cameras);
    EXPECT_EQ(s.callsOnDeletedHandles, 0);

    closeMenu();
    // Opening proves something only from a closed menu, hence the assertion.
    ASSERT_FALSE(menuShown());
    openMenu();
    EXPECT_TRUE(hasText("VexlorV1")) << "the menu no longer opens on its main page";
}

// Test names may not hold the spaces and punctuation of the inputs, so the index names them: Row0,
// Row1 and so on. A row inserted in the middle renames those after it.
INSTANTIATE_TEST_SUITE_P(Rows, BadInput, ::testing::ValuesIn(Rows), [](const ::testing::TestParamInfo<Row>& info) {
    return "Row" + std::to_string(info.index);
});

}  // namespace
