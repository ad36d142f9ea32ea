// The native calls with which the menu frame and each kind of row draw
// themselves, call by call. The look is one whose every colour, font and
// centring switch differs from the others and from the base style, and the
// menu stands 0.05 to the right, so a text drawn from the wrong slot, a
// style call out of its place, or a float passed where an int belongs
// shows as a changed line.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "appearance/appearance.h"
#include "call_lines.h"
#include "core/host.h"
#include "menu/menu.h"
#include "menu/menu_state.h"
#include "menu/rows.h"
#include "support/menu_geometry.h"
#include "support/script_probe.h"

namespace {

using calllines::add;
using calllines::drawText;
using calllines::line;
using calllines::resetTextStyle;
using Lines = std::vector<std::string>;

constexpr float X = 0.05f;  // menuOffsetX

Appearance distinctLook() {
    Appearance a{};
    a.titleBoxColour = {101, 102, 103, 104};
    a.backgroundColour = {111, 112, 113, 114};
    a.titleTextColour = {121, 122, 123, 124};
    a.optionTextColour = {131, 132, 133, 134};
    a.selectedTextColour = {141, 142, 143, 144};
    a.breakColour = {151, 152, 153, 154};
    a.counterColour = {161, 162, 163, 164};
    a.selectionBoxColour = {171, 172, 173, 174};
    a.titleFont = 11;
    a.optionFont = 12;
    a.selectedFont = 13;
    a.breakFont = 14;
    a.centreTitle = 0;  // the three switches the other way round from the defaults
    a.centreOptions = 1;
    a.centreBreaks = 0;
    a.menuOffsetX = X;
    return a;
}

float rowY(int slot) { return geometry::rowTextY(slot); }

class DrawCalls : public ::testing::Test {
protected:
    sim::Host host;
    Appearance saved{};

    void SetUp() override {
        saved = appearance;
        appearance = distinctLook();
    }
    void TearDown() override {
        probe::stop(host);
        appearance = saved;
        menuState = MenuState{};
        EXPECT_FALSE(host.failed()) << host.failure();
    }

    // Runs `step` on the script in each of `frames` frames; the lines of the last one.
    Lines linesOfLastFrame(const std::function<void()>& step, int frames = 1) {
        probe::start(host, step);
        host.runFrames(frames);
        probe::stop(host);
        return calllines::of(host.callsInFrame(host.frame()));
    }
};

// The frame of a page of six rows with the cursor on row 2, on the first
// open frame: the texture dictionary is asked for, no sprite.
TEST_F(DrawCalls, TheFrameOfAShortPage) {
    const Lines got = linesOfLastFrame([] {
        menuState.currentPage = FirstPage;
        menuState.currentOption = 2;
        menuState.previousOptionCount = 6;
        drawMenuFrame();
    });
    const float footerY = geometry::footerY(6);
    Lines want = {
        line("GET_SCREEN_RESOLUTION") + " & &",
        line("HAS_STREAMED_TEXTURE_DICT_LOADED", "CommonMenu"),
        line("REQUEST_STREAMED_TEXTURE_DICT", "CommonMenu", 0),
        line("DRAW_RECT", X + 0.16f, 0.1175f, 0.2f, 0.083f, 101, 102, 103, 104, 0),
        line("DRAW_RECT", X + 0.16f, geometry::backgroundY(6), 0.2f, geometry::listHeight(6), 111, 112, 113, 114, 0),
        line("DRAW_RECT", X + 0.16f, footerY, 0.2f, 0.0345f, 111, 112, 113, 114, 0),
        line("DRAW_RECT", X + 0.16f, geometry::footerLineY(6), 0.2f, 0.0022f, 255, 255, 255, 255, 0),
    };
    add(want, resetTextStyle());
    add(want, {
                  line("SET_TEXT_FONT", 0),
                  line("SET_TEXT_SCALE", 0.0f, 0.26f),
                  line("SET_TEXT_COLOUR", 161, 162, 163, 164),
                  line("_SET_TEXT_ENTRY", "CM_ITEM_COUNT"),
                  line("ADD_TEXT_COMPONENT_INTEGER", 2),
                  line("ADD_TEXT_COMPONENT_INTEGER", 6),
                  line("_DRAW_TEXT", X + 0.2205f, footerY - 0.0124f, 0),
                  line("DRAW_RECT", X + 0.16f, geometry::selectionBoxY(2), 0.2f, 0.035f, 171, 172, 173, 174, 0),
              });
    EXPECT_EQ(got, want);
}

// A page of 18 rows once the dictionary has loaded: the list stops at 14
// rows, the sprite is sized from the double arrow whichever texture it
// shows, and past row 14 the selection box stays in slot 14.
//
//   cursor   texture                  heading   box slot
//   1        arrowright               270       1
//   18       arrowright               90        14
//   20       shop_arrows_upANDdown    0         14
TEST_F(DrawCalls, TheFrameOfALongPage) {
    struct Case {
        int cursor;
        const char* texture;
        float heading;
        int boxSlot;
    };
    for (const Case& c : {Case{1, "arrowright", 270.0f, 1}, Case{18, "arrowright", 90.0f, 14},
                          Case{20, "shop_arrows_upANDdown", 0.0f, 14}}) {
        SCOPED_TRACE("cursor " + std::to_string(c.cursor));
        const std::uint16_t cursor = static_cast<std::uint16_t>(c.cursor);
        const Lines got = linesOfLastFrame(
            [cursor] {
                menuState.currentPage = FirstPage;
                menuState.currentOption = cursor;
                menuState.previousOptionCount = 18;
                drawMenuFrame();
            },
            4);
        const float footerY = geometry::footerY(18);
        Lines want = {
            line("GET_SCREEN_RESOLUTION") + " & &",
            line("HAS_STREAMED_TEXTURE_DICT_LOADED", "CommonMenu"),
            line("DRAW_RECT", X + 0.16f, 0.1175f, 0.2f, 0.083f, 101, 102, 103, 104, 0),
            line("DRAW_RECT", X + 0.16f, geometry::backgroundY(18), 0.2f, geometry::listHeight(18), 111, 112, 113, 114, 0),
            line("DRAW_RECT", X + 0.16f, footerY, 0.2f, 0.0345f, 111, 112, 113, 114, 0),
            line("DRAW_RECT", X + 0.16f, 0.65f, 0.2f, 0.0022f, 255, 255, 255, 255, 0),
            line("HAS_STREAMED_TEXTURE_DICT_LOADED", "CommonMenu"),
            line("GET_TEXTURE_RESOLUTION", "CommonMenu", "shop_arrows_upANDdown"),
            line("DRAW_SPRITE", "CommonMenu", c.texture, X + 0.16f, footerY, 64.0f / 1920.0f, 32.0f / 1080.0f, c.heading,
                 101, 102, 103, 255, 0, 0),
        };
        add(want, resetTextStyle());
        add(want, {
                      line("SET_TEXT_FONT", 0),
                      line("SET_TEXT_SCALE", 0.0f, 0.26f),
                      line("SET_TEXT_COLOUR", 161, 162, 163, 164),
                      line("_SET_TEXT_ENTRY", "CM_ITEM_COUNT"),
                      line("ADD_TEXT_COMPONENT_INTEGER", c.cursor),
                      line("ADD_TEXT_COMPONENT_INTEGER", 18),
                      line("_DRAW_TEXT", X + 0.2205f, footerY - 0.0124f, 0),
                      line("DRAW_RECT", X + 0.16f, geometry::selectionBoxY(c.boxSlot), 0.2f, 0.035f, 171,
                           172, 173, 174, 0),
                  });
        EXPECT_EQ(got, want);
    }
}

// Each kind of text after its own style calls: titles, a break, a link, the
// selected value row with its number and its tests of the controls, and a
// toggle with its indicator. Values and indicators set their own style on
// top of the row's, without a reset.
TEST_F(DrawCalls, EachRowKindSetsItsStyleBeforeItsText) {
    const Lines got = linesOfLastFrame([] {
        menuState = MenuState{};
        menuState.currentPage = FirstPage;
        menuState.currentOption = 3;
        titleRow("YouTube: Vexlor");  // 15 characters: small
        titleRow("Set Font");
        breakRow("---Map Mods---");  // row 1
        linkRow(VEXLOR_LINK_LABEL("Spiel Optionen"), 7);
        valueRow("Stunde", 14.0f, 0);  // row 3, selected
        std::uint8_t flag = 1;
        toggleRow("Gravity Gun", &flag);
    });

    Lines want;
    const Lines titleStyle = {line("SET_TEXT_FONT", 11), line("SET_TEXT_COLOUR", 121, 122, 123, 124)};
    add(want, resetTextStyle());
    add(want, titleStyle);
    add(want, drawText("YouTube: Vexlor", X + 0.066f, 0.13f));
    add(want, resetTextStyle());
    add(want, titleStyle);
    add(want, {line("SET_TEXT_SCALE", 0.75f, 0.75f)});
    add(want, drawText("Set Font", X + 0.066f, 0.1f));

    add(want, resetTextStyle());
    add(want, {line("SET_TEXT_FONT", 14), line("SET_TEXT_COLOUR", 151, 152, 153, 154)});
    add(want, drawText("---Map Mods---", X + 0.066f, rowY(1)));

    const Lines optionStyle = {line("SET_TEXT_FONT", 12), line("SET_TEXT_COLOUR", 131, 132, 133, 134)};
    add(want, resetTextStyle());
    add(want, optionStyle);
    add(want, {line("SET_TEXT_CENTRE", 1)});
    add(want, drawText("Spiel Optionen  ~b~>", X + 0.16f, rowY(2)));

    add(want, resetTextStyle());
    add(want, optionStyle);
    add(want, {
                  line("SET_TEXT_FONT", 13),
                  line("SET_TEXT_COLOUR", 141, 142, 143, 144),
                  line("IS_DISABLED_CONTROL_JUST_PRESSED", 2, 223),
                  line("SET_TEXT_CENTRE", 1),
              });
    add(want, drawText("Stunde", X + 0.16f, rowY(3)));
    add(want, {
                  line("SET_TEXT_FONT", 0),
                  line("SET_TEXT_SCALE", 0.26f, 0.26f),
                  line("SET_TEXT_CENTRE", 1),
                  line("_SET_TEXT_ENTRY", "NUMBER"),
                  line("ADD_TEXT_COMPONENT_FLOAT", 14.0f, 0),
                  line("_DRAW_TEXT", X + 0.233f, rowY(3), 0),
                  line("IS_DISABLED_CONTROL_JUST_PRESSED", 2, 190),
                  line("IS_DISABLED_CONTROL_PRESSED", 2, 190),
                  line("IS_DISABLED_CONTROL_JUST_PRESSED", 2, 189),
                  line("IS_DISABLED_CONTROL_PRESSED", 2, 189),
              });

    add(want, resetTextStyle());
    add(want, optionStyle);
    add(want, {line("SET_TEXT_CENTRE", 1)});
    add(want, drawText("Gravity Gun", X + 0.16f, rowY(4)));
    add(want, {
                  line("SET_TEXT_FONT", 4),
                  line("SET_TEXT_SCALE", 0.34f, 0.34f),
                  line("SET_TEXT_CENTRE", 1),
                  line("SET_TEXT_COLOUR", 102, 255, 102, 250),
              });
    add(want, drawText("ON", X + 0.233f, rowY(4)));
    EXPECT_EQ(got, want);
}

// The indicator is drawn only strictly between y 0.1425 and 0.6325 (hidden
// rows have y 0); any state but 0 and 1 reads "??".
//
//   rowY     state   text   colour
//   0        1       -
//   0.1425   0       -
//   0.16     0       OFF    255 102 102 250
//   0.615    1       ON     102 255 102 250
//   0.6324   2       ??     255 255 102 250
//   0.6325   1       -
//   0.3      -1      ??     255 255 102 250
TEST_F(DrawCalls, TheIndicatorShowsItsStateOnlyBesideAVisibleRow) {
    struct Case {
        float rowY;
        int state;
        const char* text;  // null: nothing drawn
        int r, g, b;
    };
    const Case cases[] = {
        {0.0f, 1, nullptr, 0, 0, 0},       {0.1425f, 0, nullptr, 0, 0, 0},  {0.16f, 0, "OFF", 255, 102, 102},
        {0.615f, 1, "ON", 102, 255, 102},  {0.6324f, 2, "??", 255, 255, 102}, {0.6325f, 1, nullptr, 0, 0, 0},
        {0.3f, -1, "??", 255, 255, 102},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("rowY " + std::to_string(c.rowY) + ", state " + std::to_string(c.state));
        const float y = c.rowY;
        const int state = c.state;
        const Lines got = linesOfLastFrame([y, state] {
            menuState.rowY = y;
            toggleIndicator(state);
        });
        Lines want;
        if (c.text != nullptr) {
            want = {line("SET_TEXT_FONT", 4), line("SET_TEXT_SCALE", 0.34f, 0.34f), line("SET_TEXT_CENTRE", 1),
                    line("SET_TEXT_COLOUR", c.r, c.g, c.b, 250)};
            add(want, drawText(c.text, X + 0.233f, c.rowY));
        }
        EXPECT_EQ(got, want);
    }
}

}  // namespace
