// What the Linux build of the plug-in takes from other libraries when the
// simulated game loads it: read from the library file's dynamic symbol
// table, so a change that starts allocating (a std::string, a vector, a new)
// shows up here, not only as a figure in a benchmark.
#include <elf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/sanitizers.h"
#include "support/allocators.h"

namespace {

// The parts of a 64-bit ELF shared library that the checks read; every
// offset is checked against the file's size.
struct ElfLibrary {
    std::vector<std::string> undefinedSymbols;  // what the dynamic loader must bind from elsewhere
    std::uint64_t initArrayBytes = 0;           // size of .init_array: the constructors run at load
};

template <typename T>
bool readAt(const std::string& bytes, std::uint64_t offset, T& out) {
    if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) return false;
    std::memcpy(&out, bytes.data() + offset, sizeof(T));
    return true;
}

std::string cString(const std::string& bytes, std::uint64_t offset) {
    if (offset >= bytes.size()) return {};
    const auto end = bytes.find('\0', offset);
    return bytes.substr(offset, end == std::string::npos ? std::string::npos : end - offset);
}

bool readElf(const std::string& path, ElfLibrary& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    Elf64_Ehdr header;
    if (!readAt(bytes, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64) {
        error = path + " is missing or not a 64-bit ELF file";
        return false;
    }
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    for (std::size_t n = 0; n < sections.size(); ++n)
        if (!readAt(bytes, header.e_shoff + n * sizeof(Elf64_Shdr), sections[n])) {
            error = "section header " + std::to_string(n) + " lies outside the file";
            return false;
        }
    if (header.e_shstrndx >= sections.size()) {
        error = "no section name table";
        return false;
    }
    const Elf64_Shdr& names = sections[header.e_shstrndx];
    bool sawDynsym = false;
    for (const Elf64_Shdr& s : sections) {
        if (cString(bytes, names.sh_offset + s.sh_name) == ".init_array") out.initArrayBytes = s.sh_size;
        if (s.sh_type != SHT_DYNSYM || s.sh_link >= sections.size()) continue;
        sawDynsym = true;
        const Elf64_Shdr& strings = sections[s.sh_link];
        for (std::uint64_t at = s.sh_offset; at + sizeof(Elf64_Sym) <= s.sh_offset + s.sh_size; at += sizeof(Elf64_Sym)) {
            Elf64_Sym sym;
            if (!readAt(bytes, at, sym)) {
                error = "the dynamic symbol table runs past the end of the file";
                return false;
            }
            if (sym.st_shndx == SHN_UNDEF && sym.st_name != 0)
                out.undefinedSymbols.push_back(cString(bytes, strings.sh_offset + sym.st_name));
        }
    }
    if (!sawDynsym) error = "no dynamic symbol table";
    return sawDynsym;
}

TEST(PluginLibrary, ImportsNoAllocator) {
    ElfLibrary library;
    std::string error;
    ASSERT_TRUE(readElf(VEXLOR_TEST_PLUGIN, library, error)) << error;
    // The reader must find the host functions the plug-in does import.
    EXPECT_NE(std::find(library.undefinedSymbols.begin(), library.undefinedSymbols.end(), "shvNativeCall"),
              library.undefinedSymbols.end());
    for (const std::string& name : library.undefinedSymbols) EXPECT_FALSE(isAllocatorImport(name)) << name;
}

// The Windows build starts without the C runtime's DLL start-up, which is
// what would run constructors of globals there; the same sources built here
// must therefore have none of their own. The one entry of .init_array is the
// compiler's own start-up hook.
TEST(PluginLibrary, HasNoConstructorsOfGlobals) {
#if defined(SIM_ASAN)
    GTEST_SKIP() << "AddressSanitizer gives every unit a constructor of its own; the plain build checks this";
#endif
    ElfLibrary library;
    std::string error;
    ASSERT_TRUE(readElf(VEXLOR_TEST_PLUGIN, library, error)) << error;
    EXPECT_LE(library.initArrayBytes, sizeof(void*)) << "a global of the plug-in has a constructor that runs at load";
}

TEST(AllocatorNames, CoverTheCAllocatorsAndEveryOperatorNew) {
    for (const char* name : {"malloc", "calloc", "realloc", "_Znwm", "_Znam", "_ZnwmRKSt9nothrow_t",
                             "_ZnwmSt11align_val_t", "??2@YAPEAX_K@Z"})
        EXPECT_TRUE(isAllocatorImport(name)) << name;
    for (const char* name : {"free", "memcpy", "strlen", "shvNativeCall", "_ZdlPv", "sincosf"})
        EXPECT_FALSE(isAllocatorImport(name)) << name;
}

}  // namespace
