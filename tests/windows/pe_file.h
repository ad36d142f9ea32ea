// A reader for the parts of a 64-bit Windows PE file that the checks of the
// release binary look at: the file header, the DLL characteristics, the
// sections with their access flags, the imports by module and name, the
// exported names and the version resource. Every offset is checked against the file's size, so
// a damaged file gives an error, not a crash.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace pe {

struct Section {
    std::string name;
    std::uint32_t characteristics = 0;
    bool executable() const { return (characteristics & 0x20000000u) != 0; }  // IMAGE_SCN_MEM_EXECUTE
    bool writable() const { return (characteristics & 0x80000000u) != 0; }    // IMAGE_SCN_MEM_WRITE
};

struct ImportedModule {
    std::string dll;
    std::vector<std::string> names;  // by-name imports; by-ordinal ones as "#N"
};

// The version resource (type 16, id 1): the fixed numbers and the texts of
// its first string table, by key ("FileVersion", "OriginalFilename"...).
struct VersionInfo {
    bool present = false;
    std::array<std::uint16_t, 4> fileVersion{};  // major, minor, patch, build
    std::array<std::uint16_t, 4> productVersion{};
    std::uint32_t fileType = 0;  // 1 an application, 2 a DLL
    std::string stringTable;     // language and code page, e.g. "040904B0"
    std::map<std::string, std::string> strings;
};

struct File {
    std::uint64_t size = 0;
    std::uint16_t machine = 0;          // 0x8664 for x64
    std::uint16_t characteristics = 0;  // IMAGE_FILE_DLL is 0x2000
    std::uint16_t dllCharacteristics = 0;
    std::vector<Section> sections;
    std::vector<ImportedModule> imports;
    std::uint32_t exportedFunctions = 0;  // entries of the export address table
    std::vector<std::string> exportedNames;
    VersionInfo version;
};

// Reads the file at `path`; false with `error` set when it is missing or not a PE32+ image.
bool read(const std::string& path, File& out, std::string& error);

}  // namespace pe
