// What menu-preview --build runs and which lines of a failed build it
// shows: no window needed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "build.h"

namespace {

namespace fs = std::filesystem;

// defaultBuild is given only the plug-in's path and must work out the build folder, the target and
// the source folder from it.
TEST(PreviewBuild, TheDefaultIsTheCMakeBuildOfThePluginsTargetInTheFolderItCameFrom) {
    // The test's plug-in lies in build/.../src of a CMake build of this source tree.
    const preview::BuildSetup setup = preview::defaultBuild(VEXLOR_TEST_PLUGIN);
    // The rest of the setup has meaning only without an error, so the test stops here if there is
    // one.
    ASSERT_EQ(setup.error, "");
    // Looks for the nearest folder above the plug-in that holds a CMakeCache.txt, so the expected
    // command fits wherever the build lies.
    fs::path buildFolder = fs::path(VEXLOR_TEST_PLUGIN).parent_path();
    while (!fs::exists(buildFolder / "CMakeCache.txt")) buildFolder = buildFolder.parent_path();
    // The quotes keep a folder name with spaces in one piece in the shell.
    EXPECT_EQ(setup.command, "cmake --build '" + buildFolder.string() + "' --target 'VexlorV1'");
    EXPECT_EQ(setup.sourceFolder, fs::path(VEXLOR_SOURCE_DIR));
    EXPECT_EQ(setup.watched, (std::vector<fs::path>{fs::path(VEXLOR_SOURCE_DIR) / "src"}));

    // A plug-in no build folder holds: say what to name instead.
    const fs::path alone = fs::temp_directory_path() / ("vexlor-alone-" + std::to_string(::getpid()));
    // Only the folder is made, never the .so in it, and the process number in its name keeps
    // parallel runs apart.
    fs::create_directories(alone);
    const preview::BuildSetup none = preview::defaultBuild((alone / "VexlorV1.so").string());
    fs::remove_all(alone);
    EXPECT_EQ(none.command, "");
    EXPECT_NE(none.error.find("--build-command"), std::string::npos) << none.error;
}

// Each output is read with a limit of two lines. Expected lines have lost their colour codes and
// the source folder's path, so they start at src/.
TEST(PreviewBuild, TheFirstErrorLinesOfABuildNameTheFileAndLine) {
    const std::string source = "/home/dev/vexlor";
    struct Case {
        const char* name;
        std::string output;
        std::vector<std::string> shown;
    };
    // In the first case the command, the "In function" line, the quoted source and the note are
    // passed over, and a fatal error counts like an error. In the linker's case the collect2 line
    // is left out although the limit has room for it. With no error at all, the last two of three
    // lines are shown.
    const std::vector<Case> cases = {
        {"compiler errors, with notes and colour codes between them",
         "[1/3] Building CXX object src/CMakeFiles/vexlor_objects.dir/menu/rows.cpp.o\n"
         "FAILED: src/CMakeFiles/vexlor_objects.dir/menu/rows.cpp.o\n"
         "/usr/bin/c++ -I/home/dev/vexlor/src -c /home/dev/vexlor/src/menu/rows.cpp\n"
         "/home/dev/vexlor/src/menu/rows.cpp: In function 'int rowCount()':\n"
         "\x1b[01m\x1b[K/home/dev/vexlor/src/menu/rows.cpp:12:5:\x1b[m\x1b[K \x1b[01;31m\x1b[Kerror: \x1b[m\x1b[Kexpected ';'\n"
         "   12 |     return 6\n"
         "/home/dev/vexlor/src/menu/rows.h:3:1: note: declared here\n"
         "/home/dev/vexlor/src/menu/draw.cpp:40: fatal error: menu.h: No such file or directory\n"
         "ninja: build stopped: subcommand failed.\n",
         {"src/menu/rows.cpp:12:5: error: expected ';'",
          "src/menu/draw.cpp:40: fatal error: menu.h: No such file or directory"}},
        {"the linker's undefined reference",
         "/usr/bin/ld: CMakeFiles/x.dir/frame.cpp.o: in function `frame()':\n"
         "/home/dev/vexlor/src/host/frame.cpp:30: undefined reference to `drawMenu()'\n"
         "collect2: error: ld returned 1 exit status\n",
         {"src/host/frame.cpp:30: undefined reference to `drawMenu()'"}},
        {"CMake's own error",
         "CMake Error at src/CMakeLists.txt:7 (add_library):\n  Cannot find source file:\n",
         {"CMake Error at src/CMakeLists.txt:7 (add_library):"}},
        {"an error without a file", "make: *** No rule to make target 'VexlorV1'.  Stop.\nError 2\n", {"Error 2"}},
        {"nothing that says error: the last lines", "one\ntwo\nthree\n", {"two", "three"}},
    };
    for (const Case& c : cases) EXPECT_EQ(preview::firstErrorLines(c.output, 2, source), c.shown) << c.name;

    // At most `most` lines, each cut to a readable length.
    std::string many;
    // Nine errors against a limit of five, each over 300 characters long even without the source
    // folder, so both limits apply.
    for (int n = 1; n <= 9; ++n) many += "/home/dev/vexlor/src/a.cpp:" + std::to_string(n) + ":1: error: " + std::string(300, 'x') + "\n";
    const std::vector<std::string> shown = preview::firstErrorLines(many, 5, source);
    ASSERT_EQ(shown.size(), 5u);
    // The fifth line shown is the fifth error, so the first ones are kept and in order. The prefix
    // compared is exactly 21 characters long, and the cut must leave it whole.
    EXPECT_EQ(shown[4].substr(0, 21), "src/a.cpp:5:1: error:");
    EXPECT_LE(shown[0].size(), 200u);
}

}  // namespace
