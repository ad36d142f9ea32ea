/*
 * Loads a whole PE32+ file into memory and walks its headers and tables by offset to fill a
 * `File`. `read` goes from the MZ header to the section table, whose entries give `Image` the
 * mappings from relative virtual addresses to file offsets; the export, import and version readers
 * need these and so run afterwards. They share one `Image`, whose error flag stays set after the
 * first bad offset, so reads can be chained and the outcome tested at the end. The version
 * resource is copied to its own buffer and parsed there with separate bounds checks that leave the
 * flag alone.
 */
#include "pe_file.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace pe {

namespace {

// A read outside the bytes sets `ok_` to false and yields zero instead of throwing, and nothing
// sets the flag back to true. The table loops of the readers test `ok()` so that they stop soon
// after a failure.
class Image {
public:
    explicit Image(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {}

    bool ok() const { return ok_; }
    std::size_t size() const { return bytes_.size(); }

    template <typename T>
    T at(std::uint64_t offset) {
        T v{};
        // The first test guards the subtraction, which would wrap for an offset past the end. In a
        // file of 100 bytes a 4-byte read at 96 passes, one at 97 fails the second test and one at
        // 101 the first.
        if (offset > bytes_.size() || bytes_.size() - offset < sizeof(T)) {
            ok_ = false;
            return v;
        }
        std::memcpy(&v, bytes_.data() + offset, sizeof(T));  // PE is little-endian, as x86 is
        return v;
    }
    // The NUL must come within `maxLength` characters, so by default the longest accepted text has
    // 511. A longer one sets the error flag, though the characters gathered so far are still
    // returned.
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
        // The first matching section wins. With virtual address 0x1000, raw size 0x200 and raw
        // offset 0x400, the address 0x1010 maps to 0x410, while 0x1200 lies just outside.
        // Comparing the difference avoids a 32-bit sum that could overflow.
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
        // A failed lookup returns offset 0, so without this test the start of the file would be
        // read as a descriptor.
        if (!image.ok()) return;
        const auto nameTable = image.at<std::uint32_t>(descriptor + 0);
        const auto nameRva = image.at<std::uint32_t>(descriptor + 12);
        const auto addressTable = image.at<std::uint32_t>(descriptor + 16);
        if (nameRva == 0 && addressTable == 0) return;  // the closing null descriptor
        ImportedModule module;
        module.dll = image.cString(image.fileOffset(nameRva));
        // Either table can list the imports on disk; the address table stands in when the
        // descriptor has no name table.
        const std::uint32_t thunks = nameTable != 0 ? nameTable : addressTable;
        for (std::size_t t = 0; t < MaxEntries && image.ok(); ++t) {
            const auto thunk = image.at<std::uint64_t>(image.fileOffset(thunks + static_cast<std::uint32_t>(t * 8)));
            if (thunk == 0) break;
            // The top bit marks an import by ordinal, held in the low 16 bits: 0x8000000000000010
            // becomes "#16". Otherwise the entry is the address of a two-byte hint with the name
            // behind it, hence the `+ 2` below.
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

// The resource tree is three levels of directories (type, id, language);
// every offset in it counts from the start of the resource section.
// Returns the offset of the entry's target with `subdirectory` telling
// whether that is another directory, or 0 when no entry matches `id`
// (any id when `id` is negative).
std::uint32_t resourceEntry(Image& image, std::uint32_t rsrcRva, std::uint32_t directory, long id, bool& subdirectory) {
    const std::uint64_t at = image.fileOffset(rsrcRva + directory);
    const std::uint32_t named = image.at<std::uint16_t>(at + 12);
    const std::uint32_t ids = image.at<std::uint16_t>(at + 14);
    for (std::uint32_t n = 0; n < named + ids && n < MaxEntries && image.ok(); ++n) {
        const auto name = image.at<std::uint32_t>(at + 16 + n * 8);
        const auto target = image.at<std::uint32_t>(at + 16 + n * 8 + 4);
        const bool byId = (name & 0x80000000u) == 0;
        if (byId && (id < 0 || name == static_cast<std::uint32_t>(id))) {
            // The top bit of the target tells a directory from a data entry and is not part of the
            // offset: 0x80000018 gives offset 0x18 with `subdirectory` true.
            subdirectory = (target & 0x80000000u) != 0;
            return target & 0x7FFFFFFFu;
        }
    }
    // `subdirectory` keeps its old value here, so callers test the result for 0 before they look
    // at it.
    return 0;
}

// One block of a version resource: its key, its value's place and the
// place of its children. Sizes and offsets are checked against `bytes`.
struct VersionBlock {
    std::string key;
    std::size_t value = 0, valueLength = 0;  // valueLength: bytes for binary values, characters for texts
    bool text = false;
    std::size_t children = 0, end = 0;
};

std::uint16_t word(const std::vector<unsigned char>& bytes, std::size_t at) {
    return at + 2 <= bytes.size() ? static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8) : 0;
}

// The UTF-16 text at `at` up to its NUL or `end`; characters beyond ASCII as '?'.
std::string utf16(const std::vector<unsigned char>& bytes, std::size_t at, std::size_t end, std::size_t* after = nullptr) {
    std::string s;
    for (; at + 2 <= end; at += 2) {
        const std::uint16_t ch = word(bytes, at);
        if (ch == 0) {
            at += 2;
            break;
        }
        s += ch < 0x80 ? static_cast<char>(ch) : '?';
    }
    if (after != nullptr) *after = at;
    return s;
}

constexpr std::size_t align4(std::size_t n) { return (n + 3) & ~std::size_t{3}; }

// A block starts with three words (length, value length, type), then its key and, each aligned to
// four bytes, its value and children. For "VS_VERSION_INFO" at 0 the key ends at 6 + 32 = 38, so
// the value starts at 40; with 52 bytes of value the children start at 92. The minimum length of 6
// also guarantees that a walk over sibling blocks moves forward.
bool versionBlock(const std::vector<unsigned char>& bytes, std::size_t at, std::size_t limit, VersionBlock& out) {
    const std::size_t length = word(bytes, at);
    if (length < 6 || at + length > limit) return false;
    out.end = at + length;
    out.valueLength = word(bytes, at + 2);
    out.text = word(bytes, at + 4) == 1;
    std::size_t afterKey = 0;
    out.key = utf16(bytes, at + 6, out.end, &afterKey);
    out.value = align4(afterKey);
    const std::size_t valueBytes = out.text ? out.valueLength * 2 : out.valueLength;
    if (out.value + valueBytes > out.end) return false;
    // Rounding up can put this as much as three bytes past `end`, so callers compare the two
    // before they read a child.
    out.children = align4(out.value + valueBytes);
    return true;
}

void readVersion(Image& image, std::uint32_t rsrcRva, File& out) {
    bool subdirectory = false;
    const std::uint32_t type = resourceEntry(image, rsrcRva, 0, 16, subdirectory);  // RT_VERSION
    if (type == 0 || !subdirectory) return;
    const std::uint32_t id = resourceEntry(image, rsrcRva, type, 1, subdirectory);
    if (id == 0 || !subdirectory) return;
    const std::uint32_t language = resourceEntry(image, rsrcRva, id, -1, subdirectory);
    if (language == 0 || subdirectory) return;
    const std::uint64_t entry = image.fileOffset(rsrcRva + language);
    const auto dataRva = image.at<std::uint32_t>(entry);
    const auto dataSize = image.at<std::uint32_t>(entry + 4);
    const std::uint64_t data = image.fileOffset(dataRva);
    // Testing `dataSize` first keeps the subtraction from wrapping and limits the buffer below to
    // the size of the file.
    if (!image.ok() || dataSize > image.size() || data > image.size() - dataSize) return;
    std::vector<unsigned char> bytes(dataSize);
    for (std::uint32_t n = 0; n < dataSize; ++n) bytes[n] = image.at<unsigned char>(data + n);

    VersionBlock root;
    if (!versionBlock(bytes, 0, bytes.size(), root) || root.key != "VS_VERSION_INFO" || root.valueLength < 52) return;
    auto dword = [&](std::size_t at) { return static_cast<std::uint32_t>(word(bytes, at) | word(bytes, at + 2) << 16); };
    if (dword(root.value) != 0xFEEF04BDu) return;  // the fixed file info's signature
    VersionInfo& v = out.version;
    v.present = true;
    v.fileVersion = {word(bytes, root.value + 10), word(bytes, root.value + 8), word(bytes, root.value + 14),
                     word(bytes, root.value + 12)};
    v.productVersion = {word(bytes, root.value + 18), word(bytes, root.value + 16), word(bytes, root.value + 22),
                        word(bytes, root.value + 20)};
    v.fileType = dword(root.value + 36);
    for (std::size_t at = root.children; at < root.end;) {
        VersionBlock child;
        // A malformed block ends the parsing but keeps what was already stored, with `present`
        // true; the image's error flag is not touched, so `read` does not fail for it.
        if (!versionBlock(bytes, at, root.end, child)) return;
        if (child.key == "StringFileInfo" && v.stringTable.empty()) {
            VersionBlock table;
            if (child.children < child.end && versionBlock(bytes, child.children, child.end, table)) {
                v.stringTable = table.key;
                for (std::size_t s = table.children; s < table.end;) {
                    VersionBlock string;
                    if (!versionBlock(bytes, s, table.end, string)) return;
                    v.strings[string.key] = utf16(bytes, string.value, string.end);
                    s = align4(string.end);
                }
            }
        }
        at = align4(child.end);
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
    // A file too short for a signature reads as 0 and fails the comparison, so it gets this
    // specific message rather than the general one about damage.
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
        // A name of eight characters has no NUL in the file; the ninth element stays zero and ends
        // it.
        for (int k = 0; k < 8; ++k) name[k] = image.at<char>(header + k);
        section.name = name;
        const auto virtualSize = image.at<std::uint32_t>(header + 8);
        const auto virtualAddress = image.at<std::uint32_t>(header + 12);
        const auto rawSize = image.at<std::uint32_t>(header + 16);
        const auto rawOffset = image.at<std::uint32_t>(header + 20);
        section.characteristics = image.at<std::uint32_t>(header + 36);
        // Raw data is padded to the file alignment, so the smaller size is mapped: virtual size
        // 0x1F0 with raw size 0x200 maps 0x1F0 bytes. A virtual size of 0 falls back to the raw
        // size.
        image.addMapping(virtualAddress, virtualSize != 0 && virtualSize < rawSize ? virtualSize : rawSize, rawOffset);
        out.sections.push_back(section);
    }
    if (const std::uint32_t exports = directory(0); exports != 0) readExports(image, exports, out);
    if (const std::uint32_t imports = directory(1); imports != 0) readImports(image, imports, out);
    if (const std::uint32_t resources = directory(2); resources != 0) readVersion(image, resources, out);
    if (!image.ok()) {
        error = path + " is damaged: a header or table points outside the file";
        return false;
    }
    return true;
}

}  // namespace pe
