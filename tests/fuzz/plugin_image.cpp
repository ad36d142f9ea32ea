#include "plugin_image.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <fstream>
#include <iterator>

namespace fuzz {

namespace {
// Byte by byte through volatile pointers: the sanitizers' redzones between
// the plug-in's globals are copied as they are, unchecked, and no compiler
// turns the loop into a call of memcpy, which they would check.
__attribute__((no_sanitize("address"))) void copyRaw(std::uint8_t* to, const std::uint8_t* from, std::size_t n) {
    volatile std::uint8_t* t = to;
    const volatile std::uint8_t* f = from;
    for (std::size_t i = 0; i < n; ++i) t[i] = f[i];
}
}  // namespace

bool PluginImage::open(const std::string& path, std::string& error) {
    path_ = path;
    // The handle is never closed: the simulated host's unload drops only its
    // own reference, so the library stays mapped at the same place.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        error = dlerror();
        return false;
    }
    link_map* map = nullptr;
    if (dlinfo(handle_, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr) {
        error = "no link map for " + path;
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> file((std::istreambuf_iterator<char>(in)), {});
    if (file.size() < sizeof(Elf64_Ehdr)) {
        error = "cannot read " + path;
        return false;
    }
    const auto* header = reinterpret_cast<const Elf64_Ehdr*>(file.data());
    if (header->e_shoff == 0 || header->e_shoff + std::size_t{header->e_shnum} * sizeof(Elf64_Shdr) > file.size()) {
        error = path + " has no section table";
        return false;
    }
    const auto* sections = reinterpret_cast<const Elf64_Shdr*>(file.data() + header->e_shoff);
    const Elf64_Shdr& names = sections[header->e_shstrndx];
    for (int n = 0; n < header->e_shnum; ++n) {
        const std::string name = file.data() + names.sh_offset + sections[n].sh_name;
        if (name != ".data" && name != ".bss") continue;
        Section s;
        s.at = reinterpret_cast<std::uint8_t*>(map->l_addr + sections[n].sh_addr);
        s.saved.resize(sections[n].sh_size);
        copyRaw(s.saved.data(), s.at, s.saved.size());
        sections_.push_back(std::move(s));
    }
    if (sections_.empty()) {
        error = path + " has neither .data nor .bss";
        return false;
    }
    return true;
}

void PluginImage::restore() const {
    for (const Section& s : sections_) copyRaw(s.at, s.saved.data(), s.saved.size());
}

}  // namespace fuzz
