#include "pe_file.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace pe {

namespace {

class Image {
public:
    explicit Image(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {}

    bool ok() const { return ok_; }
    std::size_t size() const { return bytes_.size(); }

    template <typename T>
    T at(std::uint64_t offset) {
        T v{};
        if (offset > bytes_.size() || bytes_.size() - offset < sizeof(T)) {
            ok_ = false;
            return v;
        }
        std::memcpy(&v, bytes_.data() + offset, sizeof(T));  // PE is little-endian, as x86 is
        return v;
    }
    std::string cString(std::uint64_t offset, std::size_t maxLength = 512) {
        std::string s;
        while (ok_ && s.size() < maxLength) {
            const char ch = at<char>(offset + s.size());
            if (!ok_ || ch == '\0') return s;
            s += ch;
        }
        ok_ = false;
        return s;
    }

    // The file offset of a relative virtual address, through the section that holds it.
    std::uint64_t fileOffset(std::uint32_t rva) {
        for (const Mapping& m : mappings_)
            if (rva >= m.virtualAddress && rva - m.virtualAddress < m.rawSize) return m.rawOffset + (rva - m.virtualAddress);
        ok_ = false;
        return 0;
    }
    void addMapping(std::uint32_t virtualAddress, std::uint32_t rawSize, std::uint32_t rawOffset) {
        mappings_.push_back({virtualAddress, rawSize, rawOffset});
    }

private:
    struct Mapping {
        std::uint32_t virtualAddress, rawSize, rawOffset;
    };
    std::vector<unsigned char> bytes_;
    std::vector<Mapping> mappings_;
    bool ok_ = true;
};

constexpr std::uint16_t Pe32PlusMagic = 0x20B;
constexpr std::size_t MaxEntries = 100000;  // bounds every table walk of a damaged file

void readImports(Image& image, std::uint32_t rva, File& out) {
    for (std::size_t d = 0; d < MaxEntries; ++d) {
        const std::uint64_t descriptor = image.fileOffset(rva + static_cast<std::uint32_t>(d * 20));
        if (!image.ok()) return;
        const auto nameTable = image.at<std::uint32_t>(descriptor + 0);
        const auto nameRva = image.at<std::uint32_t>(descriptor + 12);
        const auto addressTable = image.at<std::uint32_t>(descriptor + 16);
        if (nameRva == 0 && addressTable == 0) return;  // the closing null descriptor
        ImportedModule module;
        module.dll = image.cString(image.fileOffset(nameRva));
        const std::uint32_t thunks = nameTable != 0 ? nameTable : addressTable;
        for (std::size_t t = 0; t < MaxEntries && image.ok(); ++t) {
            const auto thunk = image.at<std::uint64_t>(image.fileOffset(thunks + static_cast<std::uint32_t>(t * 8)));
            if (thunk == 0) break;
            if ((thunk >> 63) != 0) {
                module.names.push_back("#" + std::to_string(thunk & 0xFFFF));
            } else {
                module.names.push_back(image.cString(image.fileOffset(static_cast<std::uint32_t>(thunk)) + 2));
            }
        }
        out.imports.push_back(std::move(module));
    }
}

void readExports(Image& image, std::uint32_t rva, File& out) {
    const std::uint64_t directory = image.fileOffset(rva);
    out.exportedFunctions = image.at<std::uint32_t>(directory + 20);
    const auto nameCount = image.at<std::uint32_t>(directory + 24);
    const auto namesRva = image.at<std::uint32_t>(directory + 32);
    for (std::uint32_t n = 0; n < nameCount && n < MaxEntries && image.ok(); ++n) {
        const auto nameRva = image.at<std::uint32_t>(image.fileOffset(namesRva + n * 4));
        out.exportedNames.push_back(image.cString(image.fileOffset(nameRva)));
    }
}

}  // namespace

bool read(const std::string& path, File& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    Image image(std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {}));
    out = File{};
    out.size = image.size();
    if (image.at<std::uint16_t>(0) != 0x5A4D) {  // "MZ"
        error = path + " is not a Windows executable (no MZ header)";
        return false;
    }
    const auto peHeader = image.at<std::uint32_t>(0x3C);
    if (image.at<std::uint32_t>(peHeader) != 0x00004550) {  // "PE\0\0"
        error = path + " has no PE signature";
        return false;
    }
    const std::uint64_t coff = peHeader + 4;
    out.machine = image.at<std::uint16_t>(coff + 0);
    const auto sectionCount = image.at<std::uint16_t>(coff + 2);
    const auto optionalSize = image.at<std::uint16_t>(coff + 16);
    out.characteristics = image.at<std::uint16_t>(coff + 18);
    const std::uint64_t optional = coff + 20;
    if (image.at<std::uint16_t>(optional) != Pe32PlusMagic) {
        error = path + " is not a 64-bit (PE32+) image";
        return false;
    }
    out.dllCharacteristics = image.at<std::uint16_t>(optional + 70);
    const auto directoryCount = image.at<std::uint32_t>(optional + 108);
    auto directory = [&](std::uint32_t index) {
        return index < directoryCount ? image.at<std::uint32_t>(optional + 112 + index * 8) : 0u;
    };

    const std::uint64_t sectionTable = optional + optionalSize;
    for (std::uint16_t n = 0; n < sectionCount; ++n) {
        const std::uint64_t header = sectionTable + n * 40u;
        Section section;
        char name[9] = {};
        for (int k = 0; k < 8; ++k) name[k] = image.at<char>(header + k);
        section.name = name;
        const auto virtualSize = image.at<std::uint32_t>(header + 8);
        const auto virtualAddress = image.at<std::uint32_t>(header + 12);
        const auto rawSize = image.at<std::uint32_t>(header + 16);
        const auto rawOffset = image.at<std::uint32_t>(header + 20);
        section.characteristics = image.at<std::uint32_t>(header + 36);
        image.addMapping(virtualAddress, virtualSize != 0 && virtualSize < rawSize ? virtualSize : rawSize, rawOffset);
        out.sections.push_back(section);
    }
    if (const std::uint32_t exports = directory(0); exports != 0) readExports(image, exports, out);
    if (const std::uint32_t imports = directory(1); imports != 0) readImports(image, imports, out);
    if (!image.ok()) {
        error = path + " is damaged: a header or table points outside the file";
        return false;
    }
    return true;
}

}  // namespace pe
