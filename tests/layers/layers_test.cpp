// The plug-in's layers: every file under src/ belongs to one layer of the
// table in docs/architecture.md and includes only files of its own layer or
// of layers below it. The table is read from the document, so the picture
// and the check cannot drift apart.
#include <gtest/gtest.h>

#include <fnmatch.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Layer {
    int number;
    std::string name;
    std::vector<std::string> patterns;  // paths under src/, `*` within one folder
};

// The rows of the layer table: "| N | name | `pattern` `pattern` ... |".
std::vector<Layer> readLayers(std::istream& document) {
    static const std::regex Row(R"(^\|\s*(\d+)\s*\|([^|]*)\|([^|]*)\|\s*$)");
    static const std::regex Pattern("`([^`]+)`");
    std::vector<Layer> layers;
    std::string line;
    while (std::getline(document, line)) {
        std::smatch row;
        if (!std::regex_match(line, row, Row)) continue;
        Layer layer{std::stoi(row[1]), row[2], {}};
        const std::string files = row[3];
        for (std::sregex_iterator m(files.begin(), files.end(), Pattern), end; m != end; ++m)
            layer.patterns.push_back((*m)[1]);
        layers.push_back(layer);
    }
    return layers;
}

// The first layer from the bottom that names the file; 0 for none.
int layerOf(const std::vector<Layer>& layers, const std::string& file) {
    for (const Layer& layer : layers)
        for (const std::string& pattern : layer.patterns)
            if (fnmatch(pattern.c_str(), file.c_str(), FNM_PATHNAME) == 0) return layer.number;
    return 0;
}

std::vector<std::string> quotedIncludes(std::istream& source) {
    static const std::regex Include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::string> includes;
    std::string line;
    while (std::getline(source, line)) {
        std::smatch m;
        if (std::regex_search(line, m, Include)) includes.push_back(m[1]);
    }
    return includes;
}

// What breaks the order: a file in no layer, an include of a file in no
// layer, and an include of a file above the includer's layer.
std::vector<std::string> layerFaults(const std::vector<Layer>& layers,
                                     const std::map<std::string, std::vector<std::string>>& includesOfFile) {
    std::vector<std::string> faults;
    for (const auto& [file, includes] : includesOfFile) {
        const int own = layerOf(layers, file);
        if (own == 0) {
            faults.push_back(file + " is in no layer");
            continue;
        }
        for (const std::string& included : includes) {
            const int theirs = layerOf(layers, included);
            if (theirs == 0) {
                faults.push_back(file + " includes " + included + ", which is in no layer");
            } else if (theirs > own) {
                faults.push_back(file + " (layer " + std::to_string(own) + ") includes " + included + " (layer " +
                                 std::to_string(theirs) + ")");
            }
        }
    }
    return faults;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST(PluginLayers, EveryIncludePointsToItsOwnLayerOrBelow) {
    const fs::path source = fs::path(VEXLOR_SOURCE_DIR) / "src";
    std::ifstream document(fs::path(VEXLOR_SOURCE_DIR) / "docs" / "architecture.md");
    ASSERT_TRUE(document) << "docs/architecture.md cannot be read";
    const std::vector<Layer> layers = readLayers(document);
    ASSERT_GE(layers.size(), 2u) << "docs/architecture.md has no layer table";
    for (std::size_t n = 1; n < layers.size(); ++n)
        EXPECT_EQ(layers[n].number, layers[n - 1].number + 1) << "the table lists the layers bottom first";

    std::map<std::string, std::vector<std::string>> includesOfFile;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        std::ifstream in(entry.path());
        includesOfFile[fs::relative(entry.path(), source).generic_string()] = quotedIncludes(in);
    }
    ASSERT_GT(includesOfFile.size(), 20u) << "no plug-in sources under " << source;
    const std::vector<std::string> faults = layerFaults(layers, includesOfFile);
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

// The check itself, on a small tree: an include upward and files the table
// does not place are reported; the first layer naming a file owns it.
TEST(PluginLayers, TheCheckReportsUpwardIncludesAndUnplacedFiles) {
    std::istringstream table("| 1 | bottom | `low/*` `mid/shared.h` |\n"
                             "| 2 | middle | `mid/*` |\n"
                             "| 3 | top | `top.cpp` |\n");
    const std::vector<Layer> layers = readLayers(table);
    ASSERT_EQ(layers.size(), 3u);
    const std::map<std::string, std::vector<std::string>> tree = {
        {"low/a.h", {"mid/shared.h"}},
        {"low/b.cpp", {"low/a.h", "mid/engine.h"}},
        {"mid/engine.h", {"low/a.h"}},
        {"mid/shared.h", {}},
        {"top.cpp", {"mid/engine.h", "elsewhere.h"}},
        {"stray.cpp", {}},
    };
    const std::vector<std::string> expected = {
        "low/b.cpp (layer 1) includes mid/engine.h (layer 2)",
        "stray.cpp is in no layer",
        "top.cpp includes elsewhere.h, which is in no layer",
    };
    EXPECT_EQ(layerFaults(layers, tree), expected);
}

}  // namespace
