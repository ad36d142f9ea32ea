// Both .def files must say what the list of host functions says: the
// plug-in's import library binds each shv<Name> to its decorated export, and
// the stand-in DLL exports each decorated name from its standIn<Name>
// trampoline. A line missing, misspelt or bound to the wrong function would
// link against one side and fail in the game or under Wine.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/host_interface.h"

namespace {

struct HostFunction {
    std::string name, decorated;
};

const std::vector<HostFunction> Listed = {
#define LISTED(Name, method, Result, Params, Args, decorated) {#Name, decorated},
    VEXLOR_HOST_FUNCTIONS(LISTED)
#undef LISTED
};

// The lines under EXPORTS, each with its words joined by single spaces;
// comments and blank lines dropped.
std::vector<std::string> exportLines(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << "cannot read " << path;
    std::vector<std::string> lines;
    bool inExports = false;
    for (std::string line; std::getline(in, line);) {
        line = line.substr(0, line.find(';'));
        std::istringstream words(line);
        std::string word, joined;
        while (words >> word) joined += (joined.empty() ? "" : " ") + word;
        if (joined.empty()) continue;
        if (joined == "EXPORTS") {
            inExports = true;
        } else if (inExports) {
            lines.push_back(joined);
        }
    }
    return lines;
}

TEST(HostInterface, ThePluginsImportLibraryBindsEachListedFunction) {
    std::vector<std::string> expected;
    for (const HostFunction& f : Listed) expected.push_back("shv" + f.name + " == " + f.decorated);
    EXPECT_EQ(exportLines(std::string(VEXLOR_SOURCE_DIR) + "/src/host/ScriptHookV.def"), expected);
}

TEST(HostInterface, TheStandInExportsEachListedFunctionFromItsTrampoline) {
    std::vector<std::string> expected;
    for (const HostFunction& f : Listed) expected.push_back(f.decorated + " = standIn" + f.name);
    expected.push_back("standInBind");
    EXPECT_EQ(exportLines(std::string(VEXLOR_SOURCE_DIR) + "/sim/windows/ScriptHookV.def"), expected);
}

// Every decorated name is one MSVC decoration of a free function returning
// void or a pointer, and no two functions share one.
TEST(HostInterface, DecoratedNamesAreDistinctFreeFunctionDecorations) {
    for (std::size_t a = 0; a < Listed.size(); ++a) {
        const std::string& d = Listed[a].decorated;
        EXPECT_EQ(d.rfind("?", 0), 0u) << d;
        EXPECT_NE(d.find("@@YA"), std::string::npos) << d;
        for (std::size_t b = a + 1; b < Listed.size(); ++b) EXPECT_NE(d, Listed[b].decorated);
    }
}

}  // namespace
