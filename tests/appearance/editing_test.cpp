// The settings pages' editing rules and rainbow mode, through whole frames:
// each change shows on the draw list of the very next frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "support/settings_pages.h"

namespace {

// The title box shows all four components of titleBoxColour.
class ColourEditing : public MenuPagesTest {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so no test types or steps on a
    // wrong page when the path to "Rot" breaks.
    void SetUp() override {
        MenuPagesTest::SetUp();
        openPath({"Einstellungen", "Menu Farben", "Title Box"});
        ASSERT_NE(row("Rot"), nullptr) << "not on Set Colour";
    }

    // With no title box drawn, the components read -1, a number no case expects, so a missing box
    // fails the comparison instead of dereferencing null.
    sim::Rgba titleBoxColour() const {
        const sim::DrawnRect* box = titleBox();
        return box != nullptr ? box->colour : sim::Rgba{-1, -1, -1, -1};
    }

    // Returns a reference, so the same mapping reads a component and overwrites one in an expected
    // colour. Any label other than the three colour names, "Deckkraft" among them, falls through
    // to alpha.
    static int& componentOf(sim::Rgba& c, const std::string& row) {
        return row == "Rot" ? c.r : row == "Gruen" ? c.g : row == "Blau" ? c.b : c.a;
    }
    // Works on a copy because componentOf needs a colour it may change; writing through it here
    // would not touch the drawn box.
    int component(const std::string& row) const {
        sim::Rgba c = titleBoxColour();
        return componentOf(c, row);
    }

    // promptText keeps typedText between entries, so a second call under the same load types on
    // behind the first text: "255" and then "0" reads as 2550. Reload the plug-in before typing
    // again.
    void typeInto(const std::string& row, const std::string& typed) {
        beginEntry(row);
        run({"type " + typed});
        finishEntry();
    }
};

struct StepCase {
    const char* row;
    const char* start;  // typed first, or "" to keep the default
    int control;        // PadRight or PadLeft
    // `before` is checked ahead of the step, once any start value is typed, so a failed entry is
    // not mistaken for a wrong step.
    int before, after;
};

// The cases take both ends of the range from both sides: 255 right gives 0 and 0 left gives 255,
// while 254 right and 1 left must reach the end without wrapping.
TEST_F(ColourEditing, RightAndLeftStepTheComponentUnderTheCursorAndWrapAround) {
    const StepCase cases[] = {
        {"Rot", "", PadRight, 167, 168},       {"Rot", "", PadLeft, 167, 166},
        {"Gruen", "", PadRight, 23, 24},       {"Blau", "", PadLeft, 172, 171},
        {"Deckkraft", "", PadLeft, 255, 254},  {"Deckkraft", "", PadRight, 255, 0},
        {"Rot", "255", PadRight, 255, 0},      {"Rot", "0", PadLeft, 0, 255},
        {"Blau", "1", PadLeft, 1, 0},          {"Gruen", "254", PadRight, 254, 255},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " from " + std::to_string(c.before) + (c.control == PadRight ? " right" : " left"));
        // Reloading brings back the defaults that the cases without a typed start count on (167,
        // 23, 172, 255), and an empty typedText for those that type.
        host.unload();
        ASSERT_TRUE(host.load(VEXLOR_TEST_PLUGIN)) << host.failure();
        openPath({"Einstellungen", "Menu Farben", "Title Box"});
        moveTo(c.row);
        if (*c.start != '\0') typeInto(c.row, c.start);
        ASSERT_EQ(component(c.row), c.before);
        // Copied before the step, so the three untouched components are held to their old values.
        // For "Rot" stepped right from the defaults the expected colour is 168, 23, 172, 255.
        sim::Rgba expected = titleBoxColour();
        componentOf(expected, c.row) = c.after;
        padStep(c.control);
        const sim::Rgba now = titleBoxColour();
        EXPECT_TRUE(now.r == expected.r && now.g == expected.g && now.b == expected.b && now.a == expected.a)
            << "in the very next frame, only the component under the cursor changed: now " << now.r << ", "
            << now.g << ", " << now.b << ", " << now.a;
        // The number beside the row is checked apart from the box colour, since the two are drawn
        // separately and could disagree.
        EXPECT_EQ(valueBeside(c.row), std::to_string(c.after));
    }
}

TEST_F(ColourEditing, HoldingRightCountsUpOncePerFrameAndWraps) {
    // Starting at 253 puts the wrap inside the five held frames checked below.
    typeInto("Rot", "253");
    run({"key down VK_NUMPAD6"});
    // Each held frame draws the row, then steps the value the next frame shows.
    for (const char* shown : {"253", "254", "255", "0", "1"}) {
        run({"frames 1"});
        EXPECT_EQ(valueBeside("Rot"), shown);
    }
    // The fifth held frame drew 1 and then stepped to 2; the release steps once more, to 3. Two
    // frames are run because a row is drawn before it steps, so the new value shows one frame
    // later.
    run({"key up VK_NUMPAD6", "frames 2"});
    EXPECT_EQ(valueBeside("Rot"), "3") << "the release counts as one more press";
}

struct TypedCase {
    const char* typed;  // nullptr: the entry is cancelled
    int red;            // red of the title box afterwards (default 167)
    bool error;         // "~r~Error:~s~ Invalid Input." shown
};

// 255 and 256 mark the two sides of the limit. "AB" stores 0 because parseTypedInt gives 0 for a
// text the game cannot read. It gives 0 for cancelledText as well, so the 167 expected after a
// cancel demands that the page tell a cancel from a typed 0.
TEST_F(ColourEditing, ATypedNumberIsStoredUpTo255AndRefusedAbove) {
    const TypedCase cases[] = {
        {"255", 255, false}, {"0", 0, false},     {"120", 120, false}, {"256", 167, true},
        {"300", 167, true},  {nullptr, 167, false}, {"AB", 0, false},  {"007", 7, false},
        {"99999999999", 167, true},  // the game reads 2147483647, its largest number: refused
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.typed != nullptr ? c.typed : "cancelled");
        // Without the reload the digits of earlier cases would still stand in typedText, and red
        // would start from the last stored value instead of 167.
        host.unload();
        ASSERT_TRUE(host.load(VEXLOR_TEST_PLUGIN)) << host.failure();
        openPath({"Einstellungen", "Menu Farben", "Title Box"});
        // Counted after the reload and compared as a difference, so subtitles already on the list
        // do not matter.
        const std::size_t subtitlesBefore = host.world.screen.subtitles.size();
        beginEntry("Rot");
        if (c.typed != nullptr) {
            run({std::string("type ") + c.typed});
            finishEntry();
        } else {
            cancelEntry();
        }
        EXPECT_EQ(titleBoxColour().r, c.red);
        EXPECT_EQ(titleBoxColour().g, 23) << "the other components keep theirs";
        const auto& subtitles = host.world.screen.subtitles;
        if (c.error) {
            // Has to be an ASSERT: back() on an empty list is undefined.
            ASSERT_EQ(subtitles.size(), subtitlesBefore + 1);
            EXPECT_EQ(subtitles.back().text, "~r~Error:~s~ Invalid Input.");
            EXPECT_EQ(subtitles.back().durationMs, 2000u);
        } else {
            EXPECT_EQ(subtitles.size(), subtitlesBefore);
        }
    }
}

// Red is checked too, so a number stored in the wrong component of the slot shows up.
TEST_F(ColourEditing, TypingIntoDeckkraftSetsTheAlpha) {
    typeInto("Deckkraft", "77");
    EXPECT_EQ(titleBoxColour().a, 77);
    EXPECT_EQ(titleBoxColour().r, 167);
}

TEST_F(ColourEditing, TheEditedSlotIsTheColoursRowThePageWasEnteredThrough) {
    // Leaves the Title Box slot for the colours page, so that the same Set Colour page is entered
    // again through another row.
    tap("VK_NUMPAD0");
    settle();
    choose("Background");
    moveTo("Rot");
    padStep(PadRight);
    // The rectangle is looked up by its vertical centre and height: four rows of 0.035 are 0.14
    // high, and half of that below the top edge at 0.159 puts the centre at 0.229.
    const sim::DrawnRect* background = rectAt(0.159f + 4 * 0.035f * 0.5f, 4 * 0.035f);
    ASSERT_NE(background, nullptr) << "the background behind four rows";
    // One step up from the default red of 20, while the title box, edited by the same page a
    // moment ago, stays at 167.
    EXPECT_EQ(background->colour.r, 21);
    EXPECT_EQ(titleBoxColour().r, 167);
}

// Each of ColoursPage's eight rows edits its own slot: one step left on
// "Rot" changes the red of what that slot colours and of nothing else. The
// break rows stand only on the game-options page.
TEST_F(MenuPagesTest, EachColourRowEditsTheSlotOfWhatItNames) {
    // The order matters: the values index both `defaults` and the measured reds. Breaks has to
    // stay last, because it also serves as the number of elements measured on the Set Colour page.
    enum Element { TitleBox, Footer, TitleText, OptionText, SelectedText, Counter, SelectionBox, Breaks };
    struct Case {
        const char* row;
        Element element;
    };
    const Case cases[] = {
        {"Title Box", TitleBox},       {"Background", Footer},        {"Title Text", TitleText},
        {"Option Text", OptionText},   {"Selected Text", SelectedText}, {"Option Breaks", Breaks},
        {"Option Count", Counter},     {"Selection Box", SelectionBox},
    };
    const int defaults[] = {167, 20, 255, 255, 255, 255, 255, 255};
    // The red of each element on SetColourPage with the cursor on "Rot" (four rows).
    auto redsOnSetColourPage = [&] {
        // An element that is not drawn keeps -1 and so fails the comparison by its position in the
        // vector.
        std::vector<int> reds(Breaks, -1);
        if (const sim::DrawnRect* r = titleBox()) reds[TitleBox] = r->colour.r;
        if (const sim::DrawnRect* r = rectAt(0.1415f + 5 * RowHeight, 0.0345f)) reds[Footer] = r->colour.r;
        if (const sim::DrawnText* t = text("Set Colour")) reds[TitleText] = t->style.colour.r;
        // The cursor stands on "Rot", so "Gruen" supplies the colour of a row not selected and
        // "Rot" that of the selected one.
        if (const sim::DrawnText* t = row("Gruen")) reds[OptionText] = t->style.colour.r;
        if (const sim::DrawnText* t = row("Rot")) reds[SelectedText] = t->style.colour.r;
        for (const sim::DrawnText& t : drawn().texts)
            if (t.entry == "CM_ITEM_COUNT") reds[Counter] = t.style.colour.r;
        if (const sim::DrawnRect* r = selectionBox()) reds[SelectionBox] = r->colour.r;
        return reds;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        host.unload();
        ASSERT_TRUE(host.load(VEXLOR_TEST_PLUGIN)) << host.failure();
        openPath({"Einstellungen", "Menu Farben", c.row});
        ASSERT_NE(row("Rot"), nullptr) << "not on Set Colour";
        padStep(PadLeft);
        // Takes the seven elements before Breaks. The whole vector is compared, so a row that
        // edits a second slot fails as well: for "Background" the footer must read 19 and the
        // other six their defaults.
        std::vector<int> expected(defaults, defaults + Breaks);
        if (c.element != Breaks) expected[c.element] -= 1;
        EXPECT_EQ(redsOnSetColourPage(), expected);
        // Three steps back undo the three rows of the path, from Set Colour to the page that holds
        // "Spiel Optionen".
        for (int n = 0; n < 3; ++n) tap("VK_NUMPAD0");
        settle();
        choose("Spiel Optionen");
        const sim::DrawnText* breakRow = text("---Map Mods---");
        ASSERT_NE(breakRow, nullptr);
        // Checked for all eight rows: the break colour must drop to 254 for "Option Breaks" and
        // stay at 255 for the other seven.
        EXPECT_EQ(breakRow->style.colour.r, c.element == Breaks ? 254 : 255);
    }
}

// SettingsPage's "Menu Position" row: the offset moves the whole menu sideways.
class MenuPosition : public MenuPagesTest {
protected:
    void SetUp() override {
        MenuPagesTest::SetUp();
        openPath({"Einstellungen"});
        moveTo("Menu Position");
    }
    float titleBoxX() const {
        const sim::DrawnRect* box = titleBox();
        return box != nullptr ? box->x : -1.0f;
    }
};

TEST_F(MenuPosition, ShowsTheOffsetTimes100AndStepsByOneHundredth) {
    EXPECT_EQ(valueBeside("Menu Position"), "0");
    EXPECT_FLOAT_EQ(titleBoxX(), 0.16f);
    padStep(PadRight);
    EXPECT_EQ(valueBeside("Menu Position"), "1");
    // Compared with a tolerance because the position is a float sum, 0.16 plus one step of 0.01.
    EXPECT_NEAR(titleBoxX(), 0.17f, 1e-6);
    padStep(PadLeft);
    EXPECT_EQ(valueBeside("Menu Position"), "0");
    tap("VK_NUMPAD5");
    settle();
    EXPECT_EQ(valueBeside("Menu Position"), "0") << "selecting the row changes nothing";
    EXPECT_FLOAT_EQ(titleBoxX(), 0.16f);
}

TEST_F(MenuPosition, AKeypadTapStepsTwiceHeldThenReleased) {
    // One tap is two reports, one while the key is down and one for its release, where padStep
    // moves the value by one.
    tap("VK_NUMPAD6");
    settle();
    EXPECT_EQ(valueBeside("Menu Position"), "2");
}

TEST_F(MenuPosition, RightStopsAfter69StepsAndLeftAtAboutMinusOneHundredth) {
    // 100 frames are more than the 69 steps possible, so the limit ends the movement and not the
    // release of the key.
    run({"key down VK_NUMPAD6", "frames 100", "key up VK_NUMPAD6", "frames 2"});
    EXPECT_EQ(valueBeside("Menu Position"), "69") << "0.68 is not reached after 68 steps, so one more is taken";
    EXPECT_NEAR(titleBoxX(), 0.16f + 0.69f, 1e-5);
    // From 0.69 it takes 69 steps to come near 0. Float rounding leaves the offset slightly above
    // it, so a 70th step is allowed and ends at -0.01.
    run({"key down VK_NUMPAD4", "frames 100", "key up VK_NUMPAD4", "frames 2"});
    EXPECT_EQ(valueBeside("Menu Position"), "-1") << "a last step from just above 0";
    EXPECT_NEAR(titleBoxX(), 0.15f, 1e-5);
    padStep(PadRight);
    EXPECT_EQ(valueBeside("Menu Position"), "0") << "right still works from below 0";
}

struct CentringCase {
    const char* toggle;
    const char* text;  // a text that the switch moves: the start of a row label, or the title
};

TEST_F(MenuPagesTest, CentringSwitchesMoveTheirTextsFromTheNextFrame) {
    openPath({"Einstellungen"});
    const CentringCase cases[] = {
        {"Centre Options", "Menu Farben"},
        {"Centre Titel", "Einstellungen"},
    };
    // Looks among the rows first and then among all texts, because the page title is not a row.
    auto find = [&](const char* t) { return row(t) != nullptr ? row(t) : text(t); };
    for (const CentringCase& c : cases) {
        SCOPED_TRACE(c.toggle);
        const sim::DrawnText* before = find(c.text);
        ASSERT_NE(before, nullptr);
        // Read before choose runs further frames, as `before` points into what an earlier frame
        // drew.
        const bool wasCentred = before->style.centre;
        choose(c.toggle);
        const sim::DrawnText* after = find(c.text);
        ASSERT_NE(after, nullptr);
        EXPECT_NE(after->style.centre, wasCentred);
        // The new x follows from the old state: a text that was centred at 0.16 must now start at
        // 0.066, and the other way round.
        EXPECT_FLOAT_EQ(after->x, wasCentred ? 0.066f : 0.16f);
    }
    // Break rows stand on the game-options page; they start centred.
    choose("Centre Breaks");
    tap("VK_NUMPAD0");
    settle();
    choose("Spiel Optionen");
    const sim::DrawnText* breakText = text("---Map Mods---");
    ASSERT_NE(breakText, nullptr);
    EXPECT_FALSE(breakText->style.centre);
    EXPECT_FLOAT_EQ(breakText->x, 0.066f);
}

// A centring switch flips after its own row is drawn, so in the frame of the
// flip the rows below it already stand on the centre line and it does not.
TEST_F(MenuPagesTest, CentreOptionsMovesTheRowsBelowItInTheSameFrame) {
    openPath({"Einstellungen"});
    moveTo("Centre Options");
    // No settle() after the tap: the checks need the draw list of the frame that flipped the
    // switch, and one more frame would draw all five rows centred.
    tap("VK_NUMPAD5");
    for (const char* label : {"Menu Farben", "Centre Titel", "Centre Options"}) {
        ASSERT_NE(row(label), nullptr) << label;
        EXPECT_FALSE(row(label)->style.centre) << label;
    }
    for (const char* label : {"Centre Breaks", "Menu Position"}) {
        ASSERT_NE(row(label), nullptr) << label;
        EXPECT_TRUE(row(label)->style.centre) << label;
        EXPECT_FLOAT_EQ(row(label)->x, 0.16f) << label;
    }
}

// FontsPage chooses the slot, SetFontPage stores into it; the title shows titleFont.
class FontEditing : public MenuPagesTest {
protected:
    void SetUp() override {
        MenuPagesTest::SetUp();
        // The slot edited is the title font, so the page's own title shows the result of each
        // change.
        openPath({"Einstellungen", "Menu Schriftarten", "Title"});
        ASSERT_NE(text("Set Font"), nullptr);
    }
    int titleFont() const {
        const sim::DrawnText* title = text("Set Font");
        return title != nullptr ? title->style.font : -1;
    }
};

TEST_F(FontEditing, InputIndexStoresAnyTypedFontUnchecked) {
    beginEntry("Input Index");
    run({"type 999"});
    finishEntry();
    EXPECT_EQ(titleFont(), 999);
    // Unlike a colour component, which is refused above 255, a font number is stored as typed.
    EXPECT_TRUE(host.world.screen.subtitles.empty()) << "no range check, no message";
}

TEST_F(FontEditing, CancellingInputIndexLeavesTheFont) {
    EXPECT_EQ(titleFont(), 7);
    beginEntry("Input Index");
    run({"type 3"});
    cancelEntry();
    // parseTypedInt would turn the cancelled text into 0, which is the id of "Normalish"; a font
    // still at 7 shows that it was not stored.
    EXPECT_EQ(titleFont(), 7);
    EXPECT_TRUE(host.callsOf(NativeId::STRING_TO_INT).empty());
}

TEST_F(FontEditing, NamedFontsStoreTheirIds) {
    // In this order each choice differs from the font before it (7, then 2, 1, 7, 0, 4), so a row
    // that stored nothing would be noticed.
    const std::pair<const char*, int> fonts[] = {{"Caps", 2}, {"Italic", 1}, {"Pricedown", 7}, {"Normalish", 0},
                                                 {"Impactish", 4}};
    for (const auto& [label, font] : fonts) {
        choose(label);
        EXPECT_EQ(titleFont(), font) << label;
    }
}

// A named font takes effect right after its own row: in the frame of the
// choice, the rows below it are already drawn in the new font.
TEST_F(MenuPagesTest, ANamedFontChangesTheRowsBelowItInTheSameFrame) {
    openPath({"Einstellungen", "Menu Schriftarten", "Options"});
    moveTo("Italic");
    // Checked without settle(), as the next frame would already draw the rows above in the new
    // font.
    tap("VK_NUMPAD5");
    for (const char* above : {"Normalish", "Impactish"}) {
        ASSERT_NE(row(above), nullptr) << above;
        EXPECT_EQ(row(above)->style.font, 4) << above << " was drawn before the change";
    }
    for (const char* below : {"Pricedown", "Caps", "Input Index"}) {
        ASSERT_NE(row(below), nullptr) << below;
        EXPECT_EQ(row(below)->style.font, 1) << below;
    }
    settle();
    EXPECT_EQ(row("Normalish")->style.font, 1) << "the next frame draws every row not selected in it";
}

// Rainbow mode, switched on on ColoursPage with the menu left open.
class Rainbow : public MenuPagesTest {
protected:
    void SetUp() override {
        MenuPagesTest::SetUp();
        // The last row of the path is a switch and not a link, so the menu stays on the colours
        // page with the cursor on "Rainbow".
        openPath({"Einstellungen", "Menu Farben", "Rainbow"});
    }

    std::vector<std::uint32_t> framesWithDraws() const {
        std::vector<std::uint32_t> frames;
        for (const sim::CallRecord* c : host.callsOf(NativeId::GET_RANDOM_INT_IN_RANGE))
            if (frames.empty() || frames.back() != c->frame) frames.push_back(c->frame);
        return frames;
    }
};

TEST_F(Rainbow, RedrawsRedGreenAndBlueOfThreeSlotsAndNothingElse) {
    // Frame by frame up to the first step after switching on (a beat falls within 2000 ms).
    const std::size_t drawsBefore = host.callsOf(NativeId::GET_RANDOM_INT_IN_RANGE).size();
    const sim::Rgba before = titleBox()->colour;
    // 125 frames of 16 ms are 2000 ms, enough for one beat. The loop stops on the frame that draws
    // random numbers, so the draw list below belongs to the step itself.
    for (int n = 0; n < 125 && host.callsOf(NativeId::GET_RANDOM_INT_IN_RANGE).size() == drawsBefore; ++n) settle();
    const std::vector<std::uint32_t> frames = framesWithDraws();
    ASSERT_FALSE(frames.empty());
    const std::uint32_t stepFrame = frames.back();
    // Fails when the loop ran out without a step, in which case the draws found would be from an
    // earlier frame.
    ASSERT_EQ(stepFrame, host.frame());
    const auto draws = host.callsOf(NativeId::GET_RANDOM_INT_IN_RANGE, stepFrame);
    // Three slots with three components each; alpha is not drawn at random.
    ASSERT_EQ(draws.size(), 9u);
    for (const sim::CallRecord* d : draws) {
        EXPECT_EQ(d->num(0), 0);
        EXPECT_EQ(d->num(1), 255);
    }
    // The draws are taken in call order: 0 to 2 for the title box, 3 to 5 for the background, 6 to
    // 8 for the selected text.
    auto random = [&](int n) { return static_cast<int>(draws[static_cast<std::size_t>(n)]->resultInteger); };

    // The step runs after this frame's menu frame and before its rows.
    EXPECT_EQ(titleBox()->colour.r, before.r) << "the title box was drawn before the step";
    ASSERT_NE(row("Rainbow"), nullptr);
    EXPECT_EQ(row("Rainbow")->style.colour.r, random(6)) << "the selected row is drawn after it";

    // The title box had been drawn before the step, so its new colour appears one frame later.
    settle();
    const sim::DrawnRect* box = titleBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->colour.r, random(0));
    EXPECT_EQ(box->colour.g, random(1));
    EXPECT_EQ(box->colour.b, random(2));
    EXPECT_EQ(box->colour.a, 255);
    const sim::DrawnRect* selection = selectionBox();
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->colour.r, 255) << "the selection box keeps its colour";
    EXPECT_EQ(selection->colour.a, 140);
    // The background and the footer, both in backgroundColour.
    int backgroundRects = 0;
    for (const sim::DrawnRect& r : drawn().rects) {
        if (r.colour.r == random(3) && r.colour.g == random(4) && r.colour.b == random(5)) {
            EXPECT_EQ(r.colour.a, 200);
            ++backgroundRects;
        }
    }
    EXPECT_EQ(backgroundRects, 2);
    const sim::DrawnText* selected = row("Rainbow");
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->style.colour.r, random(6));
    EXPECT_EQ(selected->style.colour.g, random(7));
    EXPECT_EQ(selected->style.colour.b, random(8));
    EXPECT_EQ(selected->style.colour.a, 255);
    const sim::DrawnText* other = row("Title Box");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->style.colour.r, 255) << "texts of rows not selected keep theirs";
    const sim::DrawnText* title = text("Menu Farben");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->style.colour.r, 255);
}

TEST_F(Rainbow, ChangesTheColoursOnThe1800MsBeatWhileTheMenuIsOpen) {
    // Long enough for five steps: with the first within 2000 ms, four more of 1808 ms end by 9232
    // ms.
    run({"wait 10000"});
    const std::vector<std::uint32_t> frames = framesWithDraws();
    ASSERT_GE(frames.size(), 5u);
    // With 16 ms frames the first frame at or after a beat 1800 ms ahead is
    // 113 frames (1808 ms) later.
    for (std::size_t n = 1; n < frames.size(); ++n) EXPECT_EQ(frames[n] - frames[n - 1], 113u) << n;
    for (std::uint32_t f : frames) EXPECT_EQ(host.callsOf(NativeId::GET_RANDOM_INT_IN_RANGE, f).size(), 9u);
}

TEST_F(Rainbow, SwitchingItOffLeavesTheLastColours) {
    // Lets at least one step happen, so the colours kept afterwards are random ones and not the
    // defaults.
    run({"wait 2000"});
    choose("Rainbow");
    const std::size_t drawsWhenOff = host.callsOf(NativeId::GET_RANDOM_INT_IN_RANGE).size();
    const sim::Rgba last = titleBox()->colour;
    // Two beats of 1808 ms fit into this wait, so a mode still running would add draws.
    run({"wait 4000"});
    EXPECT_EQ(host.callsOf(NativeId::GET_RANDOM_INT_IN_RANGE).size(), drawsWhenOff);
    EXPECT_EQ(titleBox()->colour.r, last.r);
    EXPECT_EQ(titleBox()->colour.g, last.g);
    EXPECT_EQ(titleBox()->colour.b, last.b);
}

}  // namespace
