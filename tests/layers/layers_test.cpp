// The layers of the plug-in and of the simulated game: every file under
// src/ (and under sim/ and tools/) belongs to one layer of its table in
// docs/architecture.md and includes only files of its own layer or of
// layers below it. The tables are read from the document, so the picture
// and the check cannot drift apart.
#include <gtest/gtest.h>

#include <fnmatch.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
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

// The rows of the layer table under the heading line `heading` (up to the
// next heading; the whole text when `heading` is empty):
// "| N | name | `pattern` `pattern` ... |".
std::vector<Layer> readLayers(std::istream& document, const std::string& heading = "") {
    static const std::regex Row(R"(^\|\s*(\d+)\s*\|([^|]*)\|([^|]*)\|\s*$)");
    static const std::regex Pattern("`([^`]+)`");
    std::vector<Layer> layers;
    std::string line;
    bool inSection = heading.empty();
    while (std::getline(document, line)) {
        if (!heading.empty() && line.rfind('#', 0) == 0) {
            inSection = line == heading;
            continue;
        }
        if (!inSection) continue;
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

// The quoted includes of a file; one without a folder names a file of the
// includer's own folder (`folder`, empty for the root).
std::vector<std::string> quotedIncludes(std::istream& source, const std::string& folder = "") {
    static const std::regex Include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::string> includes;
    std::string line;
    while (std::getline(source, line)) {
        std::smatch m;
        if (!std::regex_search(line, m, Include)) continue;
        const std::string included = m[1];
        includes.push_back(included.find('/') == std::string::npos && !folder.empty() ? folder + "/" + included
                                                                                      : included);
    }
    return includes;
}

// The includes of every .h and .cpp under `root`, by path relative to it.
void readTree(const fs::path& root, std::map<std::string, std::vector<std::string>>& includesOfFile) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        std::ifstream in(entry.path());
        const fs::path relative = fs::relative(entry.path(), root);
        includesOfFile[relative.generic_string()] = quotedIncludes(in, relative.parent_path().generic_string());
    }
}

std::vector<Layer> layersOfDocument(const std::string& heading) {
    std::ifstream document(fs::path(VEXLOR_SOURCE_DIR) / "docs" / "architecture.md");
    EXPECT_TRUE(document) << "docs/architecture.md cannot be read";
    const std::vector<Layer> layers = readLayers(document, heading);
    EXPECT_GE(layers.size(), 2u) << "docs/architecture.md has no layer table under " << heading;
    for (std::size_t n = 1; n < layers.size(); ++n)
        EXPECT_EQ(layers[n].number, layers[n - 1].number + 1) << "the table lists the layers bottom first";
    return layers;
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
    const std::vector<Layer> layers = layersOfDocument("## Layers");
    std::map<std::string, std::vector<std::string>> includesOfFile;
    readTree(fs::path(VEXLOR_SOURCE_DIR) / "src", includesOfFile);
    ASSERT_GT(includesOfFile.size(), 20u) << "no plug-in sources under src/";
    const std::vector<std::string> faults = layerFaults(layers, includesOfFile);
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

// The simulator's folders and the tools on it: the world at the bottom,
// knowing nothing of the host that holds it.
TEST(SimLayers, EveryIncludePointsToItsOwnLayerOrBelow) {
    const std::vector<Layer> layers = layersOfDocument("### Layers of the simulated game");
    std::map<std::string, std::vector<std::string>> includesOfFile;
    readTree(fs::path(VEXLOR_SOURCE_DIR) / "sim", includesOfFile);
    readTree(fs::path(VEXLOR_SOURCE_DIR) / "tools", includesOfFile);
    ASSERT_GT(includesOfFile.size(), 60u) << "no simulator sources under sim/ and tools/";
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

// Waits whose wake-ups GCC 12's library (Debian 12's) loses: the wait and
// notify of std::atomic, std::atomic_ref and std::atomic_flag, and what the
// library builds on them, std::counting_semaphore, std::binary_semaphore,
// std::latch and std::barrier, and the end of a std::stop_callback (which
// std::condition_variable_any's waits for a stop token register) while a
// stop request runs it. Both threads of the key thread test once slept in
// atomic waits, each waiting for a number the other had already stored,
// until the deadline ended the test. Nothing in the tree uses them; a mutex
// with a condition variable waits without that fault.
struct WaitUse {
    std::set<std::string> atomics;  // the names declared as atomics, in every file
    std::vector<std::pair<std::string, std::string>> lines;  // file, line without its comment
};

void readWaits(std::istream& source, const std::string& file, WaitUse& use) {
    static const std::regex Atomic(R"(\bstd::atomic(?:_ref|_flag)?\b(?:\s*<[^;{}()]*>)?\s*[&*]?\s*(\w+))");
    static const std::regex Literal(R"("([^"\\]|\\.)*")");
    std::string line;
    while (std::getline(source, line)) {
        line = line.substr(0, line.find("//"));
        // Only the lines that can hold a use, for speed: regular expressions
        // over every line of the tree took seconds.
        static const char* const Words[] = {"atomic", "wait", "notify", "semaphore", "latch", "barrier",
                                            "stop_callback", "condition_variable_any"};
        if (std::none_of(std::begin(Words), std::end(Words),
                         [&](const char* word) { return line.find(word) != std::string::npos; }))
            continue;
        // Without the text of its string literals.
        line = std::regex_replace(line, Literal, "\"\"");
        for (std::sregex_iterator m(line.begin(), line.end(), Atomic), end; m != end; ++m)
            use.atomics.insert((*m)[1]);
        use.lines.emplace_back(file, line);
    }
}

std::vector<std::string> lossyWaits(const WaitUse& use) {
    static const std::regex Library(
        R"(\bstd::(counting_semaphore|binary_semaphore|latch|barrier|stop_callback|condition_variable_any|atomic_wait\w*|atomic_notify\w*|atomic_flag_wait\w*|atomic_flag_notify\w*)\b|#\s*include\s*<(semaphore|latch|barrier)>)");
    static const std::regex Member(R"((\w+)\s*(?:\.|->)\s*(wait|notify_one|notify_all)\s*\()");
    std::vector<std::string> uses;
    for (const auto& [file, line] : use.lines) {
        for (std::sregex_iterator m(line.begin(), line.end(), Library), end; m != end; ++m)
            uses.push_back(file + ": " + m->str(0));
        for (std::sregex_iterator c(line.begin(), line.end(), Member), end; c != end; ++c)
            if (use.atomics.count((*c)[1])) uses.push_back(file + ": " + c->str(0) + " on an atomic");
    }
    return uses;
}

TEST(ThreadWaits, NothingWaitsWhereGcc12LosesWakeUps) {
    WaitUse use;
    for (const char* folder : {"src", "sim", "tools", "tests", "bench"}) {
        const fs::path root = fs::path(VEXLOR_SOURCE_DIR) / folder;
        for (auto entry = fs::recursive_directory_iterator(root); entry != fs::recursive_directory_iterator();
             ++entry) {
            if (entry->is_directory() && entry->path().filename() == "node_modules") entry.disable_recursion_pending();
            const std::string extension = entry->path().extension().string();
            if (!entry->is_regular_file() || (extension != ".h" && extension != ".cpp" && extension != ".cc")) continue;
            std::ifstream in(entry->path());
            readWaits(in, fs::relative(entry->path(), VEXLOR_SOURCE_DIR).generic_string(), use);
        }
    }
    EXPECT_FALSE(use.atomics.empty()) << "no atomic found: the pattern no longer reads the declarations";
    EXPECT_EQ(joined(lossyWaits(use)), "");
}

// The check itself, on lines of its own: each way in is reported, a
// condition variable's wait and what comments and strings say are not.
TEST(ThreadWaits, TheCheckFindsEachWayIn) {
    std::istringstream source(
        "std::atomic<std::uint64_t>& entry = table[key];\n"
        "const std::atomic<int>* done;\n"
        "std::atomic_flag ready;\n"
        "std::condition_variable changed;\n"
        "entry.wait(old);\n"
        "done->notify_all();\n"
        "ready.notify_one();\n"
        "changed.wait(lock, [] { return true; });\n"
        "changed.notify_all();\n"
        "std::counting_semaphore<4> slots{4};\n"
        "std::latch started{2}; std::barrier<> turn{2};\n"
        "#include <semaphore>\n"
        "std::atomic_wait(&x, 0);\n"
        "std::condition_variable_any stoppable;\n"
        "x = 1;  // never entry.wait(1) nor std::latch\n"
        "std::puts(\"std::latch, entry.wait(1)\");\n");
    WaitUse use;
    readWaits(source, "f.cpp", use);
    const std::vector<std::string> expected = {
        "f.cpp: entry.wait( on an atomic",       "f.cpp: done->notify_all( on an atomic",
        "f.cpp: ready.notify_one( on an atomic", "f.cpp: std::counting_semaphore",
        "f.cpp: std::latch",                     "f.cpp: std::barrier",
        "f.cpp: #include <semaphore>",           "f.cpp: std::atomic_wait",
        "f.cpp: std::condition_variable_any",
    };
    EXPECT_EQ(lossyWaits(use), expected);
}

}  // namespace
