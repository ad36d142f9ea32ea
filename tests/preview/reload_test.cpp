// Hot reload in the preview: a changed plug-in file loads into a fresh game
// that is given the input of the game so far, at full speed, so the new
// build shows the same page and row; F9 starts a fresh game instead. A
// build that does not load shows its error (naming the plug-in, not the
// preview's private copy), wrapped and clear of the legend, and prints it;
// the next good build gets the replay. With --build, the sources are
// rebuilt when they change and a failed build's errors stay on screen while
// the last good build runs on.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "build.h"
#include "preview_fixture.h"
#include "scenario/scenario.h"

namespace {

class PreviewReload : public PreviewFixture {
protected:
    fs::path plugin;
    void SetUp() override {
        PreviewFixture::SetUp();
        plugin = folder / "VexlorV1.so";
        copyPlugin(VEXLOR_TEST_PLUGIN, plugin);
    }
    // Until the build `loads` has loaded and its replay is over.
    bool reloaded(int loads) {
        return framesUntil([&] { return window->loads() == loads && !window->replaying(); });
    }
    static std::size_t count(const std::string& text, const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
};

TEST_F(PreviewReload, TheNewBuildIsGivenTheInputSoFarAndShowsTheSamePageAndRow) {
    // A scenario (into "Menu Farben"), then keys: back to the settings, two rows down, a world action.
    openWith(plugin.string(), std::string(VEXLOR_SOURCE_DIR) + "/scenarios/gallery/03-colours.txt");
    ASSERT_TRUE(framesUntil([&] { return window->scenarioDone(); }));
    ASSERT_TRUE(tap(SDL_SCANCODE_KP_0));
    ASSERT_TRUE(tap(SDL_SCANCODE_KP_2));
    ASSERT_TRUE(tap(SDL_SCANCODE_KP_2));
    ASSERT_TRUE(tap(SDL_SCANCODE_F2));
    const preview::Place before = place();
    ASSERT_TRUE(before.menuOpen);
    ASSERT_EQ(before.title, "Einstellungen");
    ASSERT_EQ(before.row, 3);
    const std::uint32_t framesBefore = window->host().frame();

    rebuildPlugin(plugin);
    ASSERT_TRUE(reloaded(2)) << "the new build was loaded and its replay ended";
    EXPECT_EQ(window->loadError(), "");
    EXPECT_EQ(window->problem(), "");
    const preview::Place after = place();
    EXPECT_TRUE(preview::samePlace(before, after)) << "before " << before.describe() << ", after " << after.describe();
    EXPECT_EQ(after.selected, before.selected);
    EXPECT_GE(window->host().frame(), framesBefore) << "the new game went through the same frames";
    EXPECT_TRUE(window->host().world.waypoint.active) << "F2's waypoint was set again";
    EXPECT_NE(window->note().find("your input replayed"), std::string::npos) << window->note();

    // Then the keyboard: keypad 0 goes back to the main page, on "Einstellungen".
    ASSERT_TRUE(tap(SDL_SCANCODE_KP_0));
    const preview::Place main = place();
    EXPECT_EQ(main.title, "VexlorV1");
    EXPECT_EQ(main.selected, "Einstellungen");

    // A second reload replays the whole game again, the keys since the first included.
    rebuildPlugin(plugin);
    ASSERT_TRUE(reloaded(3));
    EXPECT_TRUE(preview::samePlace(place(), main)) << place().describe();
    EXPECT_EQ(place().selected, "Einstellungen");

    // F9: a fresh game, the menu closed, nothing of the old input kept, the scenario from its start.
    push(SDL_SCANCODE_F9, true);
    push(SDL_SCANCODE_F9, false);
    ASSERT_TRUE(framesUntil([&] { return window->loads() == 4; }));
    EXPECT_LE(window->inputLog().frames(), 2u);
    EXPECT_FALSE(window->scenarioDone());
    EXPECT_FALSE(window->host().world.waypoint.active);
    ASSERT_TRUE(framesUntil([&] { return window->scenarioDone(); }));
    EXPECT_TRUE(shows("Menu Farben")) << "the scenario played again";
}

TEST_F(PreviewReload, AReplayThatEndsElsewhereStillLoadsWithANote) {
    openWith(plugin.string());
    ASSERT_TRUE(openOrCloseMenu());
    // A key the preview did not deliver (as if the new build had lost the row it led to): the replay cannot make it.
    sim::runScenarioLine(window->host(), "key tap VK_NUMPAD2");
    ASSERT_TRUE(frames(3));
    const preview::Place before = place();
    ASSERT_EQ(before.row, 2);

    rebuildPlugin(plugin);
    ASSERT_TRUE(reloaded(2));
    EXPECT_TRUE(window->host().loaded()) << "the build runs";
    EXPECT_EQ(window->problem(), "");
    EXPECT_EQ(place().row, 1);
    const std::string note = window->note();
    EXPECT_NE(note.find("did not come back to the same place"), std::string::npos) << note;
    // Where it was and where it is: the page, the counter and the row, as 'at row 2 / 6 ("Coming Soon")'.
    EXPECT_NE(note.find("before the reload " + before.describe() + ", now " + place().describe()), std::string::npos)
        << note;
    EXPECT_NE(terminal.str().find("did not come back"), std::string::npos) << "said in the terminal too";
}

TEST_F(PreviewReload, ABrokenBuildShowsItsErrorAndTheNextGoodOneGetsTheReplay) {
    openWith(plugin.string());
    ASSERT_TRUE(openOrCloseMenu());
    ASSERT_TRUE(tap(SDL_SCANCODE_KP_2));
    ASSERT_TRUE(tap(SDL_SCANCODE_F1));
    const preview::Place before = place();

    {
        std::ofstream broken(folder / "broken.part", std::ios::binary);
        broken << "not a library";
    }
    fs::rename(folder / "broken.part", plugin);
    ASSERT_TRUE(framesUntil([&] { return window->loads() == 2; })) << "the broken build was tried";
    ASSERT_TRUE(frames(3)) << "the window stays up";
    const std::string error = window->loadError();
    EXPECT_EQ(error.find("the plug-in " + plugin.string() + " did not load: "), 0u) << error;
    EXPECT_EQ(count(error, plugin.filename().string()), 1u) << "named once: " << error;
    EXPECT_EQ(error.find("menu-preview-"), std::string::npos) << "the private copy is not named: " << error;
    EXPECT_NE(terminal.str().find(error), std::string::npos) << "printed too: " << terminal.str();
    // On screen in its box, wrapped to lines that fit beside the legend.
    ASSERT_FALSE(window->shownScreen().frame.textsReading(error).empty());
    const preview::OverlayPlaces& places = window->overlayPlaces();
    EXPECT_FALSE(places.problem.empty());
    EXPECT_FALSE(places.problem.overlaps(places.legend));
    EXPECT_GT(places.problem.bottom - places.problem.top, 0.05f) << "a path this long takes two lines or more";

    rebuildPlugin(plugin);
    ASSERT_TRUE(reloaded(3)) << "the next good build loads";
    EXPECT_EQ(window->problem(), "");
    EXPECT_TRUE(preview::samePlace(before, place())) << before.describe() << " / " << place().describe();
}

// A link that stopped half-way leaves a plug-in cut short, which the
// system's loader would map and crash on: it is refused before the game is
// touched, so the last good build runs on in the same game, with the reason
// on screen and no copy of it left in the private folder; the next good
// build loads as usual.
TEST_F(PreviewReload, APlugInCutShortIsRefusedAndTheLastGoodBuildRunsOn) {
    openWith(plugin.string());
    ASSERT_TRUE(openOrCloseMenu());
    ASSERT_TRUE(tap(SDL_SCANCODE_KP_2));
    const preview::Place before = place();
    const std::uint32_t frame = window->host().frame();

    {
        std::ifstream in(VEXLOR_TEST_PLUGIN, std::ios::binary);
        std::string start(20000, '\0');
        in.read(start.data(), static_cast<std::streamsize>(start.size()));
        std::ofstream(folder / "cut.part", std::ios::binary) << start;
    }
    fs::rename(folder / "cut.part", plugin);
    ASSERT_TRUE(framesUntil([&] { return window->loads() == 2; })) << "the cut build was tried";
    ASSERT_TRUE(frames(3));
    const std::string error = window->loadError();
    EXPECT_EQ(error.find("the plug-in " + plugin.string() + " did not load: the file is cut short: it has 20000 bytes"), 0u)
        << error;
    EXPECT_NE(error.find("; the last good build runs on"), std::string::npos) << error;
    EXPECT_EQ(error.find("menu-preview-"), std::string::npos) << "the private copy is not named: " << error;
    EXPECT_FALSE(window->shownScreen().frame.textsReading(error).empty()) << "on screen";
    EXPECT_TRUE(window->host().loaded());
    EXPECT_FALSE(window->host().failed()) << window->host().failure();
    EXPECT_GT(window->host().frame(), frame) << "the same game runs on";
    EXPECT_TRUE(preview::samePlace(before, place())) << before.describe() << " / " << place().describe();
    const fs::path copies = fs::temp_directory_path() / ("menu-preview-" + std::to_string(::getpid()));
    EXPECT_EQ(std::distance(fs::directory_iterator(copies), fs::directory_iterator()), 1) << "only the running copy";

    rebuildPlugin(plugin);
    ASSERT_TRUE(reloaded(3)) << "the next good build loads";
    EXPECT_EQ(window->problem(), "");
    EXPECT_TRUE(preview::samePlace(before, place())) << before.describe() << " / " << place().describe();
}

// A plug-in "built" from a source file by the compiler: the source stands
// for the plug-in's sources, the build copies the test's plug-in once the
// source compiles.
TEST_F(PreviewReload, BuildErrorsStayOnScreenWhileTheLastGoodBuildRunsOn) {
    const fs::path sources = folder / "src";
    fs::create_directories(sources);
    const auto write = [&](const std::string& code) { std::ofstream(sources / "menu.cpp") << code; };
    write("int rows() { return 6; }\n");
    const std::string command = "c++ -fsyntax-only src/menu.cpp && cp '" + std::string(VEXLOR_TEST_PLUGIN) +
                                "' VexlorV1.so.part && mv VexlorV1.so.part VexlorV1.so";
    const fs::path here = fs::current_path();
    fs::current_path(folder);  // the build runs where the preview was started
    openWith(plugin.string(), "", [&](preview::Options& o) {
        o.build = true;
        o.buildCommand = command;
        o.watch = {sources.string()};
    });
    fs::current_path(here);
    ASSERT_TRUE(framesUntil([&] { return window->loads() == 2 && !window->builder()->running(); }))
        << "the first build runs at the start";
    ASSERT_TRUE(openOrCloseMenu());
    ASSERT_TRUE(tap(SDL_SCANCODE_KP_2));
    const std::uint32_t frame = window->host().frame();

    write("int rows() {\n  return 6\n}\n");  // no semicolon on line 2
    ASSERT_TRUE(framesUntil([&] { return !window->builder()->errors().empty(); })) << "the build ran and failed";
    ASSERT_TRUE(frames(2));
    const std::string problem = window->problem();
    EXPECT_NE(problem.find("the build failed"), std::string::npos) << problem;
    EXPECT_NE(problem.find("the last good build runs on"), std::string::npos) << problem;
    EXPECT_NE(problem.find("src/menu.cpp:2:"), std::string::npos) << "the file and line, below the sources: " << problem;
    EXPECT_FALSE(window->shownScreen().frame.textsReading(problem).empty()) << "on screen";
    EXPECT_NE(terminal.str().find("src/menu.cpp:2:"), std::string::npos) << terminal.str();
    EXPECT_EQ(window->loads(), 2) << "the last good build keeps running";
    EXPECT_GT(window->host().frame(), frame);
    EXPECT_EQ(place().row, 2) << "in the same game";

    // Still there after more frames, until a build succeeds.
    ASSERT_TRUE(frames(30));
    EXPECT_NE(window->problem().find("src/menu.cpp:2:"), std::string::npos);
    write("int rows() {\n  return 6;\n}\n");
    ASSERT_TRUE(framesUntil([&] { return window->loads() == 3 && !window->replaying(); })) << "built and loaded";
    EXPECT_EQ(window->problem(), "");
    EXPECT_EQ(place().row, 2) << "the replay brought the new build to the same row";
}

}  // namespace
