// The renderer keeps the backdrop and the texts it painted between
// pictures. Whatever it kept, a picture must be the very one a renderer
// that kept nothing draws: scenarios are played line by line, and after
// each line that ran a frame the picture from what was kept is compared,
// pixel for pixel, with one drawn afresh. The scenarios move the selection
// bar under texts, change pages, step the menu sideways, colour texts anew
// every frame and alternate screen sizes.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "render/render.h"
#include "support/sim_fixture.h"

namespace {

struct Played {
    const char* name;
    const char* scenario;       // in the source tree
    const char* otherSize;      // a size every other step is rendered at too, or null
};

void PrintTo(const Played& p, std::ostream* out) { *out << p.name; }

class KeptParts : public SimTest, public ::testing::WithParamInterface<Played> {};

std::vector<std::string> linesOf(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (line.find_first_not_of(" \t") != std::string::npos && line[line.find_first_not_of(" \t")] != '#')
            lines.push_back(line);
    return lines;
}

// The first pixel where the two pictures differ, as "x,y"; empty when they are the same.
std::string firstDifference(const sim::render::Image& a, const sim::render::Image& b) {
    if (a.width != b.width || a.height != b.height) return "size";
    for (std::size_t n = 0; n < a.pixels.size(); ++n)
        if (a.pixels[n] != b.pixels[n])
            return std::to_string(n % static_cast<std::size_t>(a.width)) + "," +
                   std::to_string(n / static_cast<std::size_t>(a.width));
    return {};
}

TEST_P(KeptParts, APictureFromWhatWasKeptIsThePictureDrawnAfresh) {
    const std::vector<std::string> lines = linesOf(std::string(VEXLOR_SOURCE_DIR) + "/" + GetParam().scenario);
    ASSERT_FALSE(lines.empty());
    sim::render::forgetRenderedParts();
    int step = 0;
    for (const std::string& line : lines) {
        const std::uint32_t before = host.frame();
        run({line});
        if (host.frame() == before) continue;  // a line that ran no frame drew nothing new
        ++step;
        sim::Screen screen = host.world.screen;
        if (GetParam().otherSize != nullptr && step % 2 == 0) {
            const std::string size = GetParam().otherSize;
            screen.width = std::stoi(size.substr(0, size.find('x')));
            screen.height = std::stoi(size.substr(size.find('x') + 1));
        }
        const std::uint64_t now = sim::render::lastFrameTime(host);
        const sim::render::Image kept = sim::render::renderScreen(screen, now);
        sim::render::forgetRenderedParts();
        const sim::render::Image afresh = sim::render::renderScreen(screen, now);
        // What was just drawn afresh is kept again: the next step finds its texts.
        ASSERT_EQ(firstDifference(kept, afresh), "") << "after \"" << line << "\" (step " << step << ")";
    }
    EXPECT_GT(step, 5);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, KeptParts,
                         ::testing::Values(Played{"demo", "scenarios/demo.txt", nullptr},
                                           Played{"rainbow", "scenarios/gallery/09-rainbow.txt", nullptr},
                                           Played{"menuMovedAtTwoSizes", "scenarios/gallery/11-menu-moved.txt",
                                                  "1280x720"},
                                           Played{"gameOptionsEnd", "scenarios/gallery/07-game-options-end.txt",
                                                  nullptr}),
                         [](const ::testing::TestParamInfo<Played>& info) { return std::string(info.param.name); });

}  // namespace
