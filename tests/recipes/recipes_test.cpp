// The recipes of docs/architecture.md (a row, a page, a feature, a native,
// a scenario command, a module file) are code that is compiled and run:
// every code block of the guide names the file it is taken from and must
// stand there line for line, and every call the guide's text quotes must
// stand in the code. The example page and feature the recipes add
// (example_pages.cpp, new_feature.cpp) run here on the menu engine.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "example_pages.h"
#include "new_feature.h"
#include "support/menu_engine.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> linesOf(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string textOf(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

bool blank(const std::string& line) { return line.find_first_not_of(' ') == std::string::npos; }

// A code block of the guide: its lines without the block's four spaces, the
// file its marker names ("" for none) and the guide's line it starts on.
struct Block {
    std::vector<std::string> lines;
    std::string source;
    int line;
};

// Indented blocks after a blank line; a marker `<!-- from PATH -->` on the
// last line before the block (blank lines between allowed) names its source.
std::vector<Block> codeBlocks(const std::vector<std::string>& guide) {
    static const std::regex Marker(R"(^<!-- from (\S+) -->$)");
    std::vector<Block> blocks;
    std::string marked;
    for (std::size_t n = 0; n < guide.size(); ++n) {
        std::smatch m;
        if (std::regex_match(guide[n], m, Marker)) {
            marked = m[1];
            continue;
        }
        const bool starts = guide[n].rfind("    ", 0) == 0 && n > 0 && blank(guide[n - 1]);
        if (!starts) {
            if (!blank(guide[n])) marked.clear();
            continue;
        }
        Block b{{}, marked, static_cast<int>(n) + 1};
        for (; n < guide.size() && (blank(guide[n]) || guide[n].rfind("    ", 0) == 0); ++n)
            b.lines.push_back(blank(guide[n]) ? "" : guide[n].substr(4));
        while (!b.lines.empty() && b.lines.back().empty()) b.lines.pop_back();
        blocks.push_back(b);
        marked.clear();
        --n;
    }
    return blocks;
}

// Whether `block` stands in `file` as consecutive lines, all indented alike.
bool standsIn(const std::vector<std::string>& block, const std::vector<std::string>& file) {
    if (block.empty()) return false;
    for (std::size_t start = 0; start + block.size() <= file.size(); ++start) {
        const std::string& first = file[start];
        if (first.size() < block[0].size() || first.compare(first.size() - block[0].size(), block[0].size(), block[0]) != 0)
            continue;
        const std::string pad = first.substr(0, first.size() - block[0].size());
        if (!blank(pad)) continue;
        bool all = true;
        for (std::size_t k = 0; k < block.size() && all; ++k)
            all = block[k].empty() ? blank(file[start + k]) : file[start + k] == pad + block[k];
        if (all) return true;
    }
    return false;
}

const fs::path Root = VEXLOR_SOURCE_DIR;

TEST(ArchitectureGuide, EveryCodeBlockStandsInTheFileItNames) {
    const std::vector<Block> blocks = codeBlocks(linesOf(Root / "docs/architecture.md"));
    ASSERT_GE(blocks.size(), 10u) << "the recipes' code blocks were not found";
    for (const Block& b : blocks) {
        SCOPED_TRACE("docs/architecture.md:" + std::to_string(b.line));
        ASSERT_FALSE(b.source.empty()) << "a code block without <!-- from PATH --> before it:\n" << b.lines[0];
        ASSERT_TRUE(fs::exists(Root / b.source)) << b.source;
        EXPECT_TRUE(standsIn(b.lines, linesOf(Root / b.source)))
            << "not in " << b.source << " as the guide shows it:\n" << ::testing::PrintToString(b.lines);
    }
}

// A call the text quotes with its arguments, `linkRow(..., PageId::NewPage)`,
// is one the code makes somewhere (a bare name like `menuStep` is not checked).
TEST(ArchitectureGuide, EveryCallItsTextQuotesStandsInTheCode) {
    std::string code;
    for (const char* folder : {"src", "sim", "tools", "tests"})
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(Root / folder))
            if (e.path().extension() == ".h" || e.path().extension() == ".cpp") code += textOf(e.path());
    const std::string guide = textOf(Root / "docs/architecture.md");
    static const std::regex Call(R"(`([^`\n]*\w\([^)`\n][^`\n]*)`)");
    int quoted = 0;
    for (std::sregex_iterator it(guide.begin(), guide.end(), Call), end; it != end; ++it, ++quoted)
        EXPECT_NE(code.find((*it)[1]), std::string::npos) << "the guide quotes `" << (*it)[1] << "`, which no code says";
    EXPECT_GT(quoted, 0);
}

TEST(ArchitectureGuide, FindsABlockOnlyWhereItStandsAlike) {
    const std::vector<std::string> file = {"void f() {", "    a();", "    if (b) c();", "}", "", "        a();", "    x();"};
    EXPECT_TRUE(standsIn({"a();", "if (b) c();"}, file));
    EXPECT_TRUE(standsIn({"void f() {", "    a();"}, file));
    EXPECT_FALSE(standsIn({"a();", "x();"}, file)) << "indented unlike";
    EXPECT_FALSE(standsIn({"if (b) c();", "a();"}, file)) << "out of order";
    EXPECT_FALSE(standsIn({"f() {"}, file)) << "part of a line";
}

// The example pages on the menu engine, with the example feature's work in
// every frame, driven as a player drives the menu.
class ExamplePages : public MenuEngineTest {
protected:
    void SetUp() override {
        newFeatureOn = false;
        example::newValue = 0;
        startEngine(example::pageCatalogue, exampleFeatureTick);
        openMenu();
        goToPage({"Neue Seite"});
    }
    void TearDown() override {
        newFeatureOn = false;
        MenuEngineTest::TearDown();
    }
    std::size_t pushesIn(std::uint32_t frame) const {
        return host.callsOf(NativeId::APPLY_FORCE_TO_ENTITY, frame).size();
    }
};

TEST_F(ExamplePages, TheNewPageIsReachedThroughItsLinkAndShowsItsRows) {
    ASSERT_NE(title(), nullptr);
    EXPECT_EQ(title()->text, "Neue Seite");
    EXPECT_EQ(rowLabels(), (std::vector<std::string>{"---Beispiele---", "Neue Aktion", "Neues Feature", "Neuer Wert"}));
    tap("VK_NUMPAD0");
    EXPECT_EQ(title()->text, "Beispiele");
}

TEST_F(ExamplePages, TheActionRowShowsItsSubtitleOnce) {
    activate("Neue Aktion");
    frames(1);
    ASSERT_EQ(host.world.screen.subtitles.size(), 1u);
    EXPECT_EQ(host.world.screen.subtitles[0].text, "Neue Aktion");
}

TEST_F(ExamplePages, TheValueRowStepsItsValueRightAndLeft) {
    moveTo("Neuer Wert");
    run({"pad down 190", "frames 1", "pad up 190", "frames 1"});
    EXPECT_EQ(example::newValue, 1);
    EXPECT_EQ(besideRow("Neuer Wert")->text, "1");
    run({"pad down 189", "frames 1", "pad up 189", "frames 1", "pad down 189", "frames 1", "pad up 189", "frames 1"});
    EXPECT_EQ(example::newValue, -1);
}

// While the switch is on, each frame pushes the character up once, or the
// vehicle it sits in; off, nothing is pushed.
TEST_F(ExamplePages, TheFeatureWorksInEveryFrameWhileItsSwitchIsOn) {
    EXPECT_EQ(pushesIn(host.frame()), 0u);
    const std::uint32_t on = activate("Neues Feature");
    ASSERT_TRUE(newFeatureOn);
    EXPECT_EQ(pushesIn(on), 0u) << "the switch flips in the menu step, after the frame's feature work";
    frames(3);
    for (std::uint32_t f = on + 1; f <= host.frame(); ++f) {
        const auto pushes = host.callsOf(NativeId::APPLY_FORCE_TO_ENTITY, f);
        ASSERT_EQ(pushes.size(), 1u) << "frame " << f;
        EXPECT_EQ(pushes[0]->num(0), host.world.entities.playerPed);
        EXPECT_EQ(pushes[0]->num(4), 0.5) << "upward";
    }
    EXPECT_EQ(besideRow("Neues Feature")->text, "ON");

    run({"spawn vehicle car adder 0 0 0", "seat player car -1", "frames 2"});
    const auto pushes = host.callsOf(NativeId::APPLY_FORCE_TO_ENTITY, host.frame());
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0]->num(0), host.world.entities.resolve("car")) << "the vehicle it sits in";

    const std::uint32_t off = activate("Neues Feature");
    frames(2);
    for (std::uint32_t f = off + 1; f <= host.frame(); ++f) EXPECT_EQ(pushesIn(f), 0u) << "frame " << f;
}

}  // namespace
