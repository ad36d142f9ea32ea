// The typed-text overlay, opened from "Rot" on the title box's colour page:
// its slide-in, the entry loop and its keys, what it returns, and the F key
// that puts the character back into its vehicle.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "support/settings_pages.h"

namespace {

constexpr float BoxY = 0.9389f;
constexpr float BoxHeight = 0.736f;

class TypedEntry : public MenuPagesTest {
protected:
    void SetUp() override {
        MenuPagesTest::SetUp();
        openPath({"Einstellungen", "Menu Farben", "Title Box"});
        ASSERT_NE(row("Rot"), nullptr) << "not on Set Colour";
    }

    // The overlay's boxes drawn in frame `frame`, in call order.
    std::vector<const sim::CallRecord*> boxesIn(std::uint32_t frame) const {
        std::vector<const sim::CallRecord*> boxes;
        for (const sim::CallRecord* c : host.callsOf(NativeId::DRAW_RECT, frame))
            if (static_cast<float>(c->num(1)) == BoxY && static_cast<float>(c->num(3)) == BoxHeight) boxes.push_back(c);
        return boxes;
    }

    int titleBoxRed() const {
        const sim::DrawnRect* box = titleBox();
        return box != nullptr ? box->colour.r : -1;
    }
};

TEST_F(TypedEntry, SlidesInFromTheRightIn306StepsWhileNothingElseOfTheFrameRuns) {
    beginEntry("Rot");
    const std::uint32_t began = entryBegan;
    EXPECT_TRUE(boxesIn(began).empty()) << "the first step waits before it draws";
    // Each step is 0.005 less than the one before, in 32-bit floats.
    float expectedX = 2.0f;
    for (std::uint32_t f = began + 1; f <= began + SlideInFrames; ++f) {
        const auto boxes = boxesIn(f);
        ASSERT_EQ(boxes.size(), 1u) << "frame " << f;
        ASSERT_EQ(static_cast<float>(boxes[0]->num(0)), expectedX) << "frame " << f;
        expectedX -= 0.005f;
    }
    const float lastDrawn = static_cast<float>(boxesIn(began + SlideInFrames)[0]->num(0));
    EXPECT_GT(lastDrawn, 0.475f) << "the last step drawn is just above 0.475";
    EXPECT_LT(lastDrawn, 0.48f);
    // The loop's end: the box, the one reading of whether the character sits
    // in a vehicle, and the first pass keeping the frame's keys from the game.
    EXPECT_EQ(namesInFrame(began + SlideInFrames),
              (std::vector<std::string>{"DRAW_RECT", "PLAYER_PED_ID", "IS_PED_IN_ANY_VEHICLE",
                                        "DISABLE_ALL_CONTROL_ACTIONS", "DISABLE_ALL_CONTROL_ACTIONS"}));

    run({"frames 1"});
    const auto settled = boxesIn(began + SlideInFrames + 1);
    ASSERT_EQ(settled.size(), 1u);
    EXPECT_EQ(static_cast<float>(settled[0]->num(0)), expectedX) << "the box stays where the slide-in left it";
    EXPECT_NEAR(expectedX, 0.47f, 1e-4f);
    const sim::DrawnRect* box = rectAt(BoxY, BoxHeight);
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->width, 0.3875f);
    EXPECT_EQ(box->colour.r, 167);
    EXPECT_EQ(box->colour.g, 23);
    EXPECT_EQ(box->colour.b, 172);
    EXPECT_EQ(box->colour.a, 120);

    // No menu frame, no feature work: the whole frame loop waits for the entry.
    for (std::uint32_t f = began + 1; f <= host.frame(); ++f) {
        ASSERT_TRUE(host.callsOf(NativeId::GET_SCREEN_RESOLUTION, f).empty()) << "frame " << f;
        ASSERT_TRUE(host.callsOf(NativeId::GET_VEHICLE_PED_IS_IN, f).empty()) << "frame " << f;
    }
}

// The waits show as frames when a frame is 1 ms: 10 ms per slide-in step, 5 ms per pass.
TEST_F(TypedEntry, SlideInStepsWait10MsAndEntryPassesWait5Ms) {
    moveTo("Rot");
    run({"set frame-ms 1", "key tap VK_NUMPAD5", "frames 1"});
    const std::uint32_t began = host.frame();
    run({"frames " + std::to_string(SlideInFrames * 10 + 20)});
    std::vector<std::uint32_t> expected;
    for (int step = 1; step <= SlideInFrames; ++step) expected.push_back(began + 10u * static_cast<std::uint32_t>(step));
    for (std::uint32_t pass = 1; pass <= 4; ++pass) expected.push_back(began + SlideInFrames * 10u + 5u * pass);
    std::vector<std::uint32_t> drawnIn;
    for (const sim::CallRecord* c : host.callsOf(NativeId::DRAW_RECT))
        if (c->frame > began && static_cast<float>(c->num(1)) == BoxY) drawnIn.push_back(c->frame);
    EXPECT_EQ(drawnIn, expected);
}

TEST_F(TypedEntry, DrawsTheLabelAndTheTypedTextInTheirOwnStyles) {
    beginEntry("Rot");
    run({"type 4"});
    // The pass that typed the 4: box, label, typed text, each text on a reset
    // style; then the next pass begins by keeping the frame's keys from the game.
    const std::vector<std::string> reset = {"SET_TEXT_FONT",   "SET_TEXT_SCALE",      "SET_TEXT_COLOUR",
                                            "SET_TEXT_WRAP",   "SET_TEXT_CENTRE",     "SET_TEXT_DROPSHADOW",
                                            "SET_TEXT_EDGE",   "SET_TEXT_OUTLINE"};
    const std::vector<std::string> drawText = {"_SET_TEXT_ENTRY", "ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME",
                                               "_DRAW_TEXT"};
    std::vector<std::string> pass = {"DRAW_RECT"};
    pass.insert(pass.end(), reset.begin(), reset.end());
    pass.push_back("SET_TEXT_FONT");
    pass.insert(pass.end(), drawText.begin(), drawText.end());
    pass.insert(pass.end(), reset.begin(), reset.end());
    pass.push_back("SET_TEXT_FONT");
    pass.push_back("SET_TEXT_CENTRE");
    pass.insert(pass.end(), drawText.begin(), drawText.end());
    pass.insert(pass.end(), {"DISABLE_ALL_CONTROL_ACTIONS", "DISABLE_ALL_CONTROL_ACTIONS"});
    EXPECT_EQ(namesInFrame(host.frame()), pass);
    std::vector<double> fonts, centring;
    for (const sim::CallRecord* c : host.callsOf(NativeId::SET_TEXT_FONT, host.frame())) fonts.push_back(c->num(0));
    for (const sim::CallRecord* c : host.callsOf(NativeId::SET_TEXT_CENTRE, host.frame())) centring.push_back(c->num(0));
    EXPECT_EQ(fonts, (std::vector<double>{0, 1, 0, 14}));
    EXPECT_EQ(centring, (std::vector<double>{0, 0, 1}));

    const sim::DrawnText* label = text("INPUT:");
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->x, 0.2836f);
    EXPECT_FLOAT_EQ(label->y, 0.9129f);
    EXPECT_EQ(label->style.font, 1);
    EXPECT_FALSE(label->style.centre);
    const sim::DrawnText* typed = text("4");
    ASSERT_NE(typed, nullptr);
    EXPECT_FLOAT_EQ(typed->x, 0.46f);
    EXPECT_FLOAT_EQ(typed->y, 0.9f);
    EXPECT_EQ(typed->style.font, 14);
    EXPECT_TRUE(typed->style.centre);
    for (const sim::DrawnText* t : {label, typed}) {
        EXPECT_FLOAT_EQ(t->style.scaleX, 0.4f) << t->text << ": the base style of resetTextStyle";
        EXPECT_EQ(t->style.colour.r, 255);
        EXPECT_EQ(t->style.colour.a, 255);
    }
}

// Each case starts on the first entry after load, whose text is empty.
struct KeysCase {
    const char* name;
    std::vector<std::string> lines;
    std::string shown;               // the typed text drawn after the lines
    const char* thenShown = nullptr;  // if set, what the next pass draws
};

// Two keys pressed, then released one after the other before the same pass:
// both are handled in it, in the order released.
KeysCase releasedInOrder(const char* name, const std::string& first, const std::string& second,
                         std::vector<std::string> before, std::string shown) {
    before.insert(before.end(), {"key down " + first, "key down " + second, "frames 1", "key up " + first,
                                 "key up " + second, "frames 1"});
    return {name, before, std::move(shown)};
}

TEST_F(TypedEntry, KeysTypeAndEraseAsTheKeyTableSays) {
    const KeysCase cases[] = {
        {"digits, letters and spaces", {"type \"12 AZ 0\""}, "12 AZ 0"},
        {"backspace on the empty text", {"key tap VK_BACK", "frames 1"}, ""},
        {"backspace on one character", {"type 7", "key tap VK_BACK", "frames 1"}, ""},
        {"backspace removes only the last", {"type 78", "key tap VK_BACK", "frames 1"}, "7"},
        {"keypad digits, minus and Tab type nothing",
         {"key tap VK_NUMPAD1", "frames 1", "key tap VK_SUBTRACT", "frames 1", "key tap VK_TAB", "frames 1"},
         ""},
        {"two keys released within one frame: both in that pass, in the order released",
         {"key down 2", "key down 1", "frames 1", "key up 2", "key up 1", "frames 1"},
         "21", "21"},
        {"a letter released before Escape is typed, then Escape cancels in the same pass",
         {"key down A", "frames 1", "key up A", "key up VK_ESCAPE", "frames 1"},
         "(none)"},
        releasedInOrder("2 before 1", "2", "1", {}, "21"),
        releasedInOrder("0 before 9", "0", "9", {}, "09"),
        releasedInOrder("A before 0", "A", "0", {}, "A0"),
        releasedInOrder("B before A", "B", "A", {}, "BA"),
        releasedInOrder("Z before Escape", "Z", "VK_ESCAPE", {}, "(none)"),
        releasedInOrder("Escape before space", "VK_ESCAPE", "VK_SPACE", {"type 7"}, "(none)"),
        releasedInOrder("space before Backspace", "VK_SPACE", "VK_BACK", {"type 7"}, "7"),
        releasedInOrder("Backspace before space", "VK_BACK", "VK_SPACE", {"type 7"}, " "),
    };
    for (const KeysCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh plug-in for each case: typedText lives as long as the library.
        host.unload();
        ASSERT_TRUE(host.load(VEXLOR_TEST_PLUGIN)) << host.failure();
        openPath({"Einstellungen", "Menu Farben", "Title Box"});
        beginEntry("Rot");
        run({"frames 1"});
        ASSERT_EQ(typedShown(), "") << "the first entry after load shows the empty text";
        run(c.lines);
        EXPECT_EQ(typedShown(), c.shown);
        if (c.thenShown != nullptr) {
            run({"frames 1"});
            EXPECT_EQ(typedShown(), c.thenShown) << "the next pass";
        }
    }
}

TEST_F(TypedEntry, NoKeyIsLostWhenAFrameTakesLongerThan100Ms) {
    beginEntry("Rot");
    run({"set frame-ms 120", "key down 2", "key down 1", "frames 1", "key up 2", "key up 1", "frames 2"});
    EXPECT_EQ(typedShown(), "21");
}

TEST_F(TypedEntry, EscapeInTheSamePassAsALaterKeyCancelsAtOnce) {
    beginEntry("Rot");
    run({"type 9", "key up VK_SPACE", "key up VK_ESCAPE", "frames 1"});
    EXPECT_EQ(typedShown(), "(none)") << "the typed text is not drawn in the pass that cancels";
    settle();
    EXPECT_NE(titleBox(), nullptr) << "the menu is back";
}

TEST_F(TypedEntry, EnterReturnsTheTypedTextAndTheMenuComesBackInTheNextFrame) {
    beginEntry("Rot");
    run({"type 120", "key tap VK_RETURN"});
    const std::uint32_t returned = host.frame();
    EXPECT_EQ(titleBox(), nullptr) << "no menu frame in the frame in which the entry ends";
    const auto parsed = host.callsOf(NativeId::STRING_TO_INT, returned);
    ASSERT_EQ(parsed.size(), 1u);
    EXPECT_EQ(parsed[0]->str(0), "120");
    settle();
    EXPECT_EQ(titleBoxRed(), 120);
    EXPECT_EQ(valueBeside("Rot"), "120");
}

TEST_F(TypedEntry, EnterOnTheEmptyFirstEntryIsNotACancel) {
    beginEntry("Rot");
    finishEntry();
    const auto parsed = host.callsOf(NativeId::STRING_TO_INT);
    ASSERT_EQ(parsed.size(), 1u) << "the empty typed text goes to the game";
    EXPECT_EQ(parsed[0]->str(0), "");
    EXPECT_EQ(titleBoxRed(), 0) << "the game cannot read it: 0";
}

TEST_F(TypedEntry, EscapeKeepsTheTypedTextForTheNextEntry) {
    beginEntry("Rot");
    run({"type 45"});
    cancelEntry();
    EXPECT_TRUE(host.callsOf(NativeId::STRING_TO_INT).empty()) << "a cancel is recognised without the game";
    EXPECT_EQ(titleBoxRed(), 167) << "a cancelled entry changes nothing";

    beginEntry("Rot");
    run({"frames 1"});
    EXPECT_EQ(typedShown(), "45");
    run({"type 6"});
    EXPECT_EQ(typedShown(), "456");
}

// The game reads the keyboard too: the entry keeps every frame's keys from
// it, so typing "12" selects no weapon, W, A, S and D walk nobody, P and
// Escape open no pause menu (which would close the menu), and F takes the
// character out of no vehicle.
TEST_F(TypedEntry, WhatIsTypedNeverReachesTheGame) {
    ASSERT_TRUE(host.world.input.gameReadsKeys);
    const sim::SimEntity before = host.world.entities.player();
    beginEntry("Rot");
    run({"type 12WASDP", "key down W", "frames 30", "key up W", "frames 1", "type 34"});
    EXPECT_EQ(typedShown(), "12WASDPW34");
    cancelEntry();

    const sim::SimEntity& after = host.world.entities.player();
    EXPECT_EQ(after.weapon, before.weapon);
    EXPECT_EQ(after.position.x, before.position.x);
    EXPECT_EQ(after.position.y, before.position.y);
    EXPECT_FALSE(host.world.input.pauseMenuActive);
    EXPECT_EQ(host.world.keys.weaponChanges + host.world.keys.walkedFrames + host.world.keys.pauseMenuOpened, 0);
    EXPECT_GT(host.world.keys.keysDisabled, 0) << "the keys were there, and kept from the game";
    EXPECT_EQ(titleBoxRed(), 167) << "Escape changed nothing";
    run({"frames 3"});
    EXPECT_NE(row("Rot"), nullptr) << "the menu is still open on Set Colour";

    // On every frame from the select that opened the entry, the slide-in's
    // too, to the one it ended in: both groups, the player's first.
    for (std::uint32_t f = entryBegan; f < host.frame() - 4; ++f) {
        const auto disabled = host.callsOf(NativeId::DISABLE_ALL_CONTROL_ACTIONS, f);
        ASSERT_EQ(disabled.size(), 2u) << "frame " << f;
        EXPECT_EQ(disabled[0]->num(0), 0);
        EXPECT_EQ(disabled[1]->num(0), 2);
    }
}

TEST_F(TypedEntry, TheNextEntryExtendsTheTextEnterReturned) {
    beginEntry("Rot");
    run({"type 12"});
    finishEntry();
    EXPECT_EQ(titleBoxRed(), 12);
    beginEntry("Rot");
    run({"frames 1"});
    EXPECT_EQ(typedShown(), "12");
    run({"type 3"});
    finishEntry();
    EXPECT_EQ(titleBoxRed(), 123);
}

TEST_F(TypedEntry, EnterHeldSinceBeforeTheEntryEndsItWhenTheSlideInEnds) {
    moveTo("Rot");
    // Pressed in the frame before the select, still held: under 5000 ms old at the last step.
    run({"key down VK_RETURN", "frames 1", "key tap VK_NUMPAD5", "frames 1"});
    const std::uint32_t began = host.frame();
    run({"frames " + std::to_string(SlideInFrames)});
    const std::uint32_t lastStep = began + SlideInFrames;
    EXPECT_EQ(host.callsOf(NativeId::STRING_TO_INT, lastStep).size(), 1u) << "returned right after the last step";
    for (std::uint32_t f = began + 1; f <= lastStep; ++f)
        ASSERT_TRUE(host.callsOf(NativeId::SET_TEXT_FONT, f).empty()) << "a pass of the entry loop drew in frame " << f;
    run({"frames 1"});
    EXPECT_EQ(titleBoxRed(), 0) << "the menu is drawn again, with the empty text read as 0";
    run({"key up VK_RETURN", "frames 1"});
}

// What is typed while the box slides in waits for it: once it has arrived,
// the keys are typed in the order typed, and Enter among them ends the entry
// with what came before it.
TEST_F(TypedEntry, KeysTypedDuringTheSlideInAreTypedInOrderOnceTheBoxArrives) {
    moveTo("Rot");
    run({"key tap VK_NUMPAD5", "frames 1"});
    const std::uint32_t began = host.frame();
    run({"frames 100", "type 24", "frames 50", "type 1", "key tap VK_RETURN"});
    run({"frames " + std::to_string(began + SlideInFrames - host.frame())});
    ASSERT_EQ(host.frame(), began + SlideInFrames);
    EXPECT_TRUE(host.callsOf(NativeId::STRING_TO_INT).empty()) << "nothing typed until the box is there";
    run({"frames 1"});
    const auto parsed = host.callsOf(NativeId::STRING_TO_INT, host.frame());
    ASSERT_EQ(parsed.size(), 1u) << "the first pass typed the keys and Enter ended the entry";
    EXPECT_EQ(parsed[0]->str(0), "241");
    settle();
    EXPECT_EQ(titleBoxRed(), 241);
    EXPECT_EQ(host.world.keys.weaponChanges, 0) << "2, 4 and 1 chose no weapon";
}

// Keys typed before the select are not the entry's: it empties the queue.
TEST_F(TypedEntry, KeysTypedBeforeTheSelectAreNotTyped) {
    moveTo("Rot");
    run({"set game-reads-keys off", "type 9", "key tap VK_NUMPAD5", "frames 1"});
    run({"frames " + std::to_string(SlideInFrames + 1)});
    EXPECT_EQ(typedShown(), "");
}

TEST_F(TypedEntry, NeverGrowsPast49Characters) {
    beginEntry("Rot");
    const std::string fifty = "12345678901234567890123456789012345678901234567890";
    run({"type " + fifty});
    EXPECT_EQ(typedShown(), fifty.substr(0, 49)) << "the 50th character is dropped";
    run({"type X", "key tap VK_BACK", "frames 1"});
    EXPECT_EQ(typedShown(), fifty.substr(0, 48));
    run({"type Y"});
    EXPECT_EQ(typedShown(), fifty.substr(0, 48) + "Y");
}

TEST_F(TypedEntry, TheTypeEventTapsEachCharacterInTwoFramesAndRefusesTextWithoutKeys) {
    beginEntry("Rot");
    const std::uint32_t before = host.frame();
    EXPECT_FALSE(sim::runScenarioLine(host, "type 1-2").empty());
    EXPECT_EQ(host.frame(), before) << "no frame ran";
    run({"type \"\""});
    EXPECT_EQ(host.frame(), before) << "the empty text runs no frame";
    run({"type ab"});
    EXPECT_EQ(typedShown(), "AB") << "lower case taps the letter keys";
    run({"type \"1  2\"", "type 3   4"});
    EXPECT_EQ(host.frame(), before + 4 + 14) << "two frames a character";
    EXPECT_EQ(typedShown(), "AB1  23 4") << "quoted spaces kept, unquoted words one space apart";
}

// The entry at 60, 30, 8 and 4 frames a second, each key message arriving
// at a seeded random moment within the frame before its own: keys typed
// during the slide-in and several keys typed within one frame, Enter among
// them, each reach the entry once, in the order typed, and none the game.
class TypedEntryRates : public MenuPagesTest, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(TypedEntryRates, EveryKeyReachesTheEntryOnceInTheOrderTypedAndNoneTheGame) {
    const auto [frameMs, seed] = GetParam();
    openPath({"Einstellungen", "Menu Farben", "Title Box"});
    moveTo("Rot");
    run({"set frame-ms " + std::to_string(frameMs), "set key-arrival spread", "set seed " + std::to_string(seed)});
    run({"key tap VK_NUMPAD5", "frames 1"});
    const std::uint32_t began = host.frame();
    // During the slide-in: 1 and 2 within one frame, then a Backspace and a 2 again.
    run({"frames 40", "key down 1", "key up 1", "key down 2", "key up 2", "frames 1", "frames 40", "key down VK_BACK",
         "key up VK_BACK", "key down 2", "key up 2", "frames 1"});
    run({"frames " + std::to_string(began + SlideInFrames - host.frame())});
    run({"frames 1"});
    EXPECT_EQ(typedShown(), "12") << "typed once the box arrived";
    // 0 and Enter within one frame, in that order.
    run({"key down 0", "key up 0", "key down VK_RETURN", "key up VK_RETURN", "frames 1"});
    const auto parsed = host.callsOf(NativeId::STRING_TO_INT);
    ASSERT_EQ(parsed.size(), 1u) << "Enter, pressed and released within a frame, ended the entry";
    EXPECT_EQ(parsed[0]->str(0), "120");
    const std::uint32_t ended = parsed[0]->frame;
    settle();
    ASSERT_NE(titleBox(), nullptr);
    EXPECT_EQ(titleBox()->colour.r, 120);

    EXPECT_EQ(host.world.keys.weaponChanges, 0) << "2 chose no knife";
    EXPECT_FALSE(host.world.input.pauseMenuActive);
    for (std::uint32_t f = began; f <= ended; ++f) {
        const auto disabled = host.callsOf(NativeId::DISABLE_ALL_CONTROL_ACTIONS, f);
        ASSERT_EQ(disabled.size(), 2u) << "frame " << f;
        EXPECT_EQ(disabled[0]->num(0), 0);
        EXPECT_EQ(disabled[1]->num(0), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(FramesAndSeeds, TypedEntryRates,
                         ::testing::Combine(::testing::Values(16, 33, 125, 250), ::testing::Values(1, 7)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                             return std::to_string(std::get<0>(info.param)) + "ms_seed" +
                                    std::to_string(std::get<1>(info.param));
                         });

// The F key on the page reached while the character sits in a vehicle.
class TypedEntryF : public MenuPagesTest {
protected:
    int vehicle = 0;

    void enterFromVehicle(const std::vector<std::string>& setup) {
        run(setup);
        vehicle = host.world.entities.player().vehicle;
        ASSERT_NE(vehicle, 0);
        openPath({"Einstellungen", "Menu Farben", "Title Box"});
        beginEntry("Rot");
    }
};

TEST_F(TypedEntryF, OnFootOnlyAppendsF) {
    openPath({"Einstellungen", "Menu Farben", "Title Box"});
    beginEntry("Rot");
    run({"type F"});
    EXPECT_EQ(typedShown(), "F");
    EXPECT_TRUE(host.callsOf(NativeId::SET_PED_INTO_VEHICLE).empty());
    EXPECT_TRUE(host.callsOf(NativeId::IS_VEHICLE_SEAT_FREE).empty());
}

TEST_F(TypedEntryF, PutsTheCharacterBackIntoTheVehicleOfTheFrameTheEntryBeganIn) {
    enterFromVehicle({"player enter-vehicle kuruma2"});
    run({"player leave-vehicle", "type AF"});
    EXPECT_EQ(typedShown(), "AF");
    const auto seated = host.callsOf(NativeId::SET_PED_INTO_VEHICLE);
    ASSERT_EQ(seated.size(), 1u) << "only F seats the character";
    EXPECT_EQ(seated[0]->num(0), host.world.entities.playerPed);
    EXPECT_EQ(seated[0]->num(1), vehicle);
    EXPECT_EQ(seated[0]->num(2), -1) << "the driver's seat, free again";
    EXPECT_EQ(host.world.entities.player().vehicle, vehicle);
}

TEST_F(TypedEntryF, WhetherTheCharacterSitsInAVehicleIsReadOnceWhenTheSlideInEnds) {
    // In the car when the entry begins, out of it before the slide-in ends: on foot for the whole entry.
    run({"player enter-vehicle kuruma2"});
    openPath({"Einstellungen", "Menu Farben", "Title Box"});
    moveTo("Rot");
    run({"key tap VK_NUMPAD5", "frames 1"});
    const std::uint32_t began = host.frame();
    run({"frames 100", "player leave-vehicle", "frames " + std::to_string(SlideInFrames - 100), "type FF"});
    EXPECT_EQ(typedShown(), "FF");
    std::vector<std::uint32_t> askedIn;
    for (const sim::CallRecord* c : host.callsOf(NativeId::IS_PED_IN_ANY_VEHICLE))
        if (c->frame >= began) askedIn.push_back(c->frame);
    EXPECT_EQ(askedIn, std::vector<std::uint32_t>{began + SlideInFrames}) << "once, right after the last step";
    EXPECT_TRUE(host.callsOf(NativeId::SET_PED_INTO_VEHICLE).empty());
    EXPECT_TRUE(host.callsOf(NativeId::IS_VEHICLE_SEAT_FREE).empty());
}

// The entry keeps F from the game, so the character stays at the wheel:
// F must not move it to the passenger seat.
TEST_F(TypedEntryF, FWhileStillSeatedMovesNobody) {
    enterFromVehicle({"player enter-vehicle kuruma2"});
    run({"type F"});
    EXPECT_EQ(typedShown(), "F");
    EXPECT_TRUE(host.callsOf(NativeId::SET_PED_INTO_VEHICLE).empty());
    EXPECT_EQ(host.world.entities.player().vehicle, vehicle);
    EXPECT_EQ(host.world.entities.find(vehicle)->occupantOf(-1), host.world.entities.playerPed) << "still driving";
    EXPECT_EQ(host.world.keys.vehiclesLeft, 0);
}

// After a respawn during the entry the player's character is another ped:
// it is not warped into the old car.
TEST_F(TypedEntryF, FAfterARespawnDuringTheEntryWarpsNobody) {
    enterFromVehicle({"player enter-vehicle kuruma2"});
    run({"player respawn 0 0 0", "type F"});
    EXPECT_TRUE(host.callsOf(NativeId::SET_PED_INTO_VEHICLE).empty());
    EXPECT_EQ(host.world.entities.player().vehicle, 0);
    EXPECT_EQ(host.world.entities.find(vehicle)->occupantOf(-1), 0);
}

TEST_F(TypedEntryF, WithEverySeatTakenNobodyIsMoved) {
    // The character drives a car whose one passenger seat is taken, gets out
    // during the entry, and another ped takes the wheel.
    enterFromVehicle({"model passengers kuruma2 1", "player enter-vehicle kuruma2", "occupy player-vehicle 0"});
    run({"player leave-vehicle", "occupy player-vehicle -1", "type F"});
    EXPECT_EQ(typedShown(), "F");
    EXPECT_EQ(host.callsOf(NativeId::IS_VEHICLE_SEAT_FREE).size(), 2u) << "seats -1 and 0 tried";
    EXPECT_TRUE(host.callsOf(NativeId::SET_PED_INTO_VEHICLE).empty()) << "the driver is not pushed out";
    EXPECT_EQ(host.world.entities.player().vehicle, 0);
    const sim::SimEntity* car = host.world.entities.find(vehicle);
    ASSERT_NE(car, nullptr);
    EXPECT_NE(car->seats.at(-1), host.world.entities.playerPed);
}

}  // namespace
