// The open menu runs in every game frame: the plug-in must not allocate on
// any of them. It is built without any allocation at all, which its
// library shows: none of the functions it imports allocates or frees.
#include <elf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Names of the undefined symbols of the ELF library's dynamic symbol table.
std::vector<std::string> importedSymbols(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.size() < sizeof(Elf64_Ehdr) || std::memcmp(bytes.data(), ELFMAG, SELFMAG) != 0) {
        error = "not an ELF file: " + path;
        return {};
    }
    Elf64_Ehdr header;
    std::memcpy(&header, bytes.data(), sizeof header);
    auto section = [&](std::size_t n) {
        Elf64_Shdr s;
        std::memcpy(&s, bytes.data() + header.e_shoff + n * header.e_shentsize, sizeof s);
        return s;
    };
    std::vector<std::string> names;
    for (std::size_t n = 0; n < header.e_shnum; ++n) {
        const Elf64_Shdr symbols = section(n);
        if (symbols.sh_type != SHT_DYNSYM) continue;
        const Elf64_Shdr strings = section(symbols.sh_link);
        for (std::size_t k = 0; k < symbols.sh_size / sizeof(Elf64_Sym); ++k) {
            Elf64_Sym sym;
            std::memcpy(&sym, bytes.data() + symbols.sh_offset + k * sizeof sym, sizeof sym);
            if (sym.st_shndx == SHN_UNDEF && sym.st_name != 0)
                names.emplace_back(bytes.data() + strings.sh_offset + sym.st_name);
        }
    }
    if (names.empty()) error = "no dynamic symbols found in " + path;
    return names;
}

bool allocates(const std::string& name) {
    static const char* const CFunctions[] = {"malloc",  "calloc",   "realloc",        "free",    "aligned_alloc",
                                             "posix_memalign", "memalign", "valloc", "pvalloc", "strdup",
                                             "strndup", "reallocarray", "__cxa_allocate_exception"};
    for (const char* f : CFunctions)
        if (name == f) return true;
    // operator new, new[], delete and delete[] in every form.
    for (const char* prefix : {"_Znw", "_Zna", "_Zdl", "_Zda"})
        if (name.rfind(prefix, 0) == 0) return true;
    return false;
}

TEST(PluginHeap, ImportsNoAllocationFunction) {
    std::string error;
    const std::vector<std::string> imports = importedSymbols(VEXLOR_TEST_PLUGIN, error);
    ASSERT_TRUE(error.empty()) << error;
    std::vector<std::string> allocating;
    for (std::string name : imports) {
        name = name.substr(0, name.find('@'));
        if (allocates(name)) allocating.push_back(name);
    }
    EXPECT_TRUE(allocating.empty()) << ::testing::PrintToString(allocating);
    EXPECT_NE(std::find(imports.begin(), imports.end(), "shvNativeCall"), imports.end())
        << "the reader found the plug-in's imports";
}

}  // namespace
