// Checks of the release binary as a player gets it: what it imports and
// exports, how Windows may load it, its version resource and its size. They
// read the windows build's VexlorV1.asi; without it they fail, they do not
// skip, unless this build leaves the windows build out
// (-DVEXLOR_BUILD_WINDOWS=OFF): then they skip, naming the missing file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "pe_file.h"
#include "support/allocators.h"

namespace {

// The host's functions the plug-in calls, under the decorated names the
// real ScriptHookV.dll exports. Written out here independently of the
// plug-in's .def: a misspelt name links fine against our own stand-in but
// would not load in the game.
const std::set<std::string> HostFunctionsUsed = {
    "?scriptRegister@@YAXPEAUHINSTANCE__@@P6AXXZ@Z",
    "?scriptUnregister@@YAXP6AXXZ@Z",
    "?keyboardHandlerRegister@@YAXP6AXKGEHHHH@Z@Z",
    "?keyboardHandlerUnregister@@YAXP6AXKGEHHHH@Z@Z",
    "?scriptWait@@YAXK@Z",
    "?nativeInit@@YAX_K@Z",
    "?nativePush64@@YAX_K@Z",
    "?nativeCall@@YAPEA_KXZ",
};

// The size budget of VexlorV1.asi. With every page and feature it is about
// 30 KiB (29.5 KiB on 2026-12-30, without the C runtime's start-up and with
// zero-initialised globals in .bss); the budget leaves a quarter as much again
// for growth, and a statically linked runtime piece we do not need (iostreams
// alone are several hundred kilobytes) breaks it at once.
constexpr std::uint64_t SizeBudgetBytes = 38000;

constexpr const char* BuildHint = "; build the windows preset first: cmake --preset windows && cmake --build --preset windows";

// Whether this build was configured without the windows build: ctest then
// runs these tests with VEXLOR_WINDOWS_OPTIONAL=1 (tests/windows/CMakeLists.txt).
bool windowsBuildOptional() {
    const char* optional = std::getenv("VEXLOR_WINDOWS_OPTIONAL");
    return optional != nullptr && std::string(optional) == "1";
}

// Skips the test when the windows build's `file` is missing and this build
// was configured without it; otherwise the test goes on and fails on it.
#define SKIP_UNLESS_BUILT_FOR_WINDOWS(file)                                                                  \
    do {                                                                                                      \
        if (windowsBuildOptional() && !std::filesystem::exists(file))                                         \
            GTEST_SKIP() << std::filesystem::path(file).filename().string() << " is missing (" << (file)      \
                         << "): this build was configured with -DVEXLOR_BUILD_WINDOWS=OFF";                   \
    } while (false)

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

class AsiBinary : public ::testing::Test {
protected:
    pe::File asi;
    void SetUp() override {
        SKIP_UNLESS_BUILT_FOR_WINDOWS(VEXLOR_WINDOWS_ASI);
        std::string error;
        ASSERT_TRUE(pe::read(VEXLOR_WINDOWS_ASI, asi, error)) << error << BuildHint;
    }
};

TEST_F(AsiBinary, IsA64BitDll) {
    EXPECT_EQ(asi.machine, 0x8664);
    EXPECT_NE(asi.characteristics & 0x2000, 0) << "IMAGE_FILE_DLL is not set";
}

TEST_F(AsiBinary, ImportsOnlyKernel32MsvcrtAndTheHost) {
    std::multiset<std::string> dlls;
    for (const pe::ImportedModule& m : asi.imports) dlls.insert(lower(m.dll));
    EXPECT_EQ(dlls, (std::multiset<std::string>{"kernel32.dll", "msvcrt.dll", "scripthookv.dll"}));
}

TEST_F(AsiBinary, ImportsFromTheHostExactlyTheFunctionsItUses) {
    const auto host = std::find_if(asi.imports.begin(), asi.imports.end(),
                                   [](const pe::ImportedModule& m) { return m.dll == "ScriptHookV.dll"; });
    ASSERT_NE(host, asi.imports.end()) << "no import block names ScriptHookV.dll exactly";
    const std::set<std::string> names(host->names.begin(), host->names.end());
    EXPECT_EQ(names, HostFunctionsUsed);
    EXPECT_EQ(host->names.size(), names.size()) << "a host function is imported twice";
}

// Nothing of the plug-in allocates, and the C runtime's DLL start-up (whose
// atexit and thread-key lists do) is left out of the build, so no allocator
// can be imported. A change that starts allocating fails here.
TEST_F(AsiBinary, ImportsNoAllocator) {
    std::size_t names = 0;
    for (const pe::ImportedModule& m : asi.imports)
        for (const std::string& name : m.names) {
            ++names;
            EXPECT_FALSE(isAllocatorImport(name)) << name << " from " << m.dll;
        }
    EXPECT_GT(names, 8u) << "the reader saw the host's functions and at least one more";
}

TEST_F(AsiBinary, ExportsNothing) {
    EXPECT_EQ(asi.exportedFunctions, 0u);
    EXPECT_TRUE(asi.exportedNames.empty()) << "first export: " << asi.exportedNames.front();
}

TEST_F(AsiBinary, LoadsWithAslrAndDataExecutionPrevention) {
    constexpr std::uint16_t HighEntropyVa = 0x0020, DynamicBase = 0x0040, NxCompat = 0x0100;
    EXPECT_NE(asi.dllCharacteristics & HighEntropyVa, 0) << "HIGH_ENTROPY_VA";
    EXPECT_NE(asi.dllCharacteristics & DynamicBase, 0) << "DYNAMIC_BASE";
    EXPECT_NE(asi.dllCharacteristics & NxCompat, 0) << "NX_COMPAT";
}

TEST_F(AsiBinary, NoSectionIsBothWritableAndExecutable) {
    bool sawCode = false, sawData = false;
    for (const pe::Section& s : asi.sections) {
        EXPECT_FALSE(s.writable() && s.executable()) << "section " << s.name << " is writable and executable";
        sawCode = sawCode || s.executable();
        sawData = sawData || s.writable();
    }
    // The reader must have seen the flags at all for the check to mean something.
    EXPECT_TRUE(sawCode && sawData);
}

// What the file's properties show on Windows: the project's version in the
// numbers and in the texts, and the name the file is installed under.
TEST_F(AsiBinary, CarriesTheProjectVersion) {
    ASSERT_TRUE(asi.version.present) << "no version resource (type 16, id 1)";
    unsigned major = 0, minor = 0, patch = 0;
    ASSERT_EQ(std::sscanf(VEXLOR_VERSION, "%u.%u.%u", &major, &minor, &patch), 3) << VEXLOR_VERSION;
    const std::array<std::uint16_t, 4> expected{static_cast<std::uint16_t>(major), static_cast<std::uint16_t>(minor),
                                                static_cast<std::uint16_t>(patch), 0};
    EXPECT_EQ(asi.version.fileVersion, expected);
    EXPECT_EQ(asi.version.productVersion, expected);
    EXPECT_EQ(asi.version.fileType, 2u) << "VFT_DLL";
    EXPECT_EQ(asi.version.stringTable, "040904B0");
    const std::map<std::string, std::string> texts = {
        {"FileVersion", VEXLOR_VERSION},       {"ProductVersion", VEXLOR_VERSION}, {"ProductName", "VexlorV1"},
        {"OriginalFilename", "VexlorV1.asi"},  {"InternalName", "VexlorV1"},
        {"FileDescription", "VexlorV1 mod menu for Script Hook V"},
    };
    EXPECT_EQ(asi.version.strings, texts);
}

TEST_F(AsiBinary, StaysWithinItsSizeBudget) {
    EXPECT_LE(asi.size, SizeBudgetBytes);
    std::printf("VexlorV1.asi: %llu bytes of a budget of %llu\n", static_cast<unsigned long long>(asi.size),
                static_cast<unsigned long long>(SizeBudgetBytes));
}

// The stand-in host the Wine tests load in the host's place exports the
// host's names, so those runs resolve the plug-in's imports as the game
// would. This also shows that the reader finds exports where there are some.
TEST(StandInHost, ExportsTheHostsDecoratedNames) {
    SKIP_UNLESS_BUILT_FOR_WINDOWS(VEXLOR_WINDOWS_STAND_IN);
    pe::File standIn;
    std::string error;
    ASSERT_TRUE(pe::read(VEXLOR_WINDOWS_STAND_IN, standIn, error)) << error << BuildHint;
    const std::set<std::string> names(standIn.exportedNames.begin(), standIn.exportedNames.end());
    for (const std::string& name : HostFunctionsUsed) EXPECT_EQ(names.count(name), 1u) << name;
    EXPECT_EQ(names.count("?scriptUnregister@@YAXPEAUHINSTANCE__@@@Z"), 1u) << "the host's newer scriptUnregister";
}

TEST(PeReader, RejectsWhatIsNotAnImage) {
    pe::File file;
    std::string error;
    EXPECT_FALSE(pe::read(VEXLOR_WINDOWS_TEST_DIR "/pe_file.h", file, error));
    EXPECT_NE(error.find("MZ"), std::string::npos) << error;
    EXPECT_FALSE(pe::read(VEXLOR_WINDOWS_TEST_DIR "/no-such-file.dll", file, error));
}

// A cut-off copy of the real binary: its tables point past the end of the
// file, which must give an error rather than a read outside the buffer. Each
// copy goes to a file of its own (mkstemp), is checked to be written whole
// and is removed again, so no other run's leftover can stand in for it.
TEST(PeReader, RejectsATruncatedImage) {
    SKIP_UNLESS_BUILT_FOR_WINDOWS(VEXLOR_WINDOWS_ASI);
    std::ifstream in(VEXLOR_WINDOWS_ASI, std::ios::binary);
    ASSERT_TRUE(in) << VEXLOR_WINDOWS_ASI << " is missing" << BuildHint;
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    for (const std::size_t keep : {std::size_t{64}, std::size_t{1024}, bytes.size() / 2}) {
        std::string cut = ::testing::TempDir() + "/truncated-XXXXXX";
        const int fd = ::mkstemp(cut.data());
        ASSERT_GE(fd, 0) << "no temporary file in " << ::testing::TempDir();
        const bool written = ::write(fd, bytes.data(), keep) == static_cast<ssize_t>(keep);
        const bool closed = ::close(fd) == 0;
        pe::File file;
        std::string error;
        const bool read = written && closed && pe::read(cut, file, error);
        ::unlink(cut.c_str());
        ASSERT_TRUE(written && closed) << "could not write " << keep << " bytes to " << cut;
        EXPECT_FALSE(read) << "kept " << keep << " bytes";
        EXPECT_FALSE(error.empty()) << "kept " << keep << " bytes";
    }
}

}  // namespace
