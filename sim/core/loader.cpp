#include "core/loader.h"

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdint>
#include <cstring>
#elif defined(__EMSCRIPTEN__)
// The web build links the plug-in into the module: its entry is a symbol.
extern "C" int DllMain(void* module, unsigned int reason, void* reserved);
#else
#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#endif

namespace sim {

#if defined(_WIN32)

extern "C" std::uint32_t simTickCount();  // core/exports.cpp

namespace {
// The plug-in reads GetTickCount from KERNEL32 for its key timing. Pointing
// that import at the simulated tick count makes a scenario give the same
// trace whatever the machine's speed, as on Linux, where the simulated host
// defines the symbol. DllMain has run by then; it does not read the tick.
bool redirectTickCount(HMODULE module, std::string& error) {
    auto* base = reinterpret_cast<BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0) return true;
    const auto realTickCount = reinterpret_cast<ULONG_PTR>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetTickCount")));
    for (auto* d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); d->Name != 0; ++d) {
        if (lstrcmpiA(reinterpret_cast<const char*>(base + d->Name), "KERNEL32.dll") != 0) continue;
        // Without a name table the bound slots are matched by address instead.
        const auto* names = d->OriginalFirstThunk != 0
                                ? reinterpret_cast<const IMAGE_THUNK_DATA*>(base + d->OriginalFirstThunk)
                                : nullptr;
        auto* slot = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk);
        for (; slot->u1.Function != 0; ++slot) {
            bool isTickCount;
            if (names != nullptr) {
                const ULONG_PTR entry = names->u1.AddressOfData;
                ++names;
                isTickCount = !IMAGE_SNAP_BY_ORDINAL(entry) &&
                              std::strcmp(reinterpret_cast<const char*>(
                                              reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + entry)->Name),
                                          "GetTickCount") == 0;
            } else {
                isTickCount = slot->u1.Function == realTickCount;
            }
            if (!isTickCount) continue;
            DWORD protection = 0;
            if (!VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, PAGE_READWRITE, &protection)) {
                error = "cannot write the import of GetTickCount (error " + std::to_string(GetLastError()) + ")";
                return false;
            }
            slot->u1.Function = reinterpret_cast<ULONG_PTR>(&simTickCount);
            VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, protection, &protection);
        }
    }
    return true;
}

// The system's words for an error code, after the number ("126: The
// specified module could not be found.").
std::string describeError(DWORD code) {
    char text[256] = {};
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                        text, sizeof text, nullptr);
    std::string words(text, length);
    while (!words.empty() && (words.back() == '\n' || words.back() == '\r' || words.back() == ' ')) words.pop_back();
    return std::to_string(code) + (words.empty() ? std::string() : ": " + words);
}
}  // namespace

void* loadPlugin(const std::string& path, std::string& error) {
    // The Windows loader wants backslashes; Wine maps "\work\..." onto the
    // Unix path on the current drive.
    std::string windowsPath = path;
    for (char& ch : windowsPath)
        if (ch == '/') ch = '\\';
    // A name without a folder is a file of the current folder, as everywhere
    // else on the command line; LoadLibrary would search the system's folders too.
    if (windowsPath.find_first_of("\\:") == std::string::npos) windowsPath = ".\\" + windowsPath;
    HMODULE module = LoadLibraryA(windowsPath.c_str());
    if (module == nullptr) {
        error = "LoadLibrary failed with error " + describeError(GetLastError());
        return nullptr;
    }
    if (!redirectTickCount(module, error)) {
        FreeLibrary(module);
        return nullptr;
    }
    return module;
}

void unloadPlugin(void* module) { FreeLibrary(static_cast<HMODULE>(module)); }

// LoadLibrary reads the file's headers and sections itself and refuses a file cut short.
std::string pluginFileProblem(const std::string& /*path*/) { return {}; }

#elif defined(__EMSCRIPTEN__)

namespace {
constexpr unsigned int DllProcessDetach = 0;
constexpr unsigned int DllProcessAttach = 1;
// The one plug-in there is; its address stands for its module handle.
char linkedPlugin;
bool loadedBefore = false;
}  // namespace

// Loading is calling the entry with the attach, as the loader does after
// mapping a library; the path names nothing here. Nothing resets the
// plug-in's records on an unload, so a second load would start where the
// first left off instead of afresh: it is refused (a fresh game in the page
// is a fresh page).
void* loadPlugin(const std::string&, std::string& error) {
    if (loadedBefore) {
        error = "the plug-in is linked into this build and cannot load again afresh (a fresh game is a fresh page)";
        return nullptr;
    }
    loadedBefore = true;
    void* module = &linkedPlugin;
    if (DllMain(module, DllProcessAttach, nullptr) == 0) {
        DllMain(module, DllProcessDetach, nullptr);
        error = "DllMain refused DLL_PROCESS_ATTACH";
        return nullptr;
    }
    return module;
}

void unloadPlugin(void* module) { DllMain(module, DllProcessDetach, nullptr); }

// Nothing is read from a file: the plug-in is part of the module.
std::string pluginFileProblem(const std::string& /*path*/) { return {}; }

#else

namespace {
constexpr unsigned int DllProcessDetach = 0;
constexpr unsigned int DllProcessAttach = 1;
using DllMainFn = int (*)(void*, unsigned int, void*);

DllMainFn entryOf(void* module) { return reinterpret_cast<DllMainFn>(dlsym(module, "DllMain")); }

// dlopen maps a library's segments as they stand in its program headers, and
// a segment that reaches past the end of the file is mapped all the same:
// the first touch of its missing pages is a SIGBUS, so a file cut short (a
// link that stopped half-way) would kill the host instead of failing to load.
// Anything that is not a 64-bit ELF file is left to dlopen to refuse.
std::string cutShort(int fd, std::uint64_t size) {
    Elf64_Ehdr header{};
    const ssize_t got = pread(fd, &header, sizeof header, 0);
    if (got < SELFMAG || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) return {};
    if (got < static_cast<ssize_t>(sizeof header)) return "its ELF header";
    if (header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_phentsize != sizeof(Elf64_Phdr)) return {};
    const std::uint64_t tableEnd = header.e_phoff + std::uint64_t{header.e_phnum} * sizeof(Elf64_Phdr);
    if (header.e_phoff > size || tableEnd > size) return "its program headers (to byte " + std::to_string(tableEnd) + ")";
    for (int n = 0; n < header.e_phnum; ++n) {
        Elf64_Phdr segment{};
        if (pread(fd, &segment, sizeof segment, static_cast<off_t>(header.e_phoff + n * sizeof segment)) !=
            static_cast<ssize_t>(sizeof segment))
            return "its program headers";
        if (segment.p_filesz == 0) continue;
        const std::uint64_t end = segment.p_offset + segment.p_filesz;
        if (end < segment.p_offset || end > size)
            return "its segment " + std::to_string(n) + " (bytes " + std::to_string(segment.p_offset) + " to " +
                   std::to_string(end) + ")";
    }
    return {};
}

}  // namespace

std::string pluginFileProblem(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};  // dlopen says why it cannot be opened
    struct stat info {};
    std::string missing;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) missing = cutShort(fd, static_cast<std::uint64_t>(info.st_size));
    close(fd);
    if (missing.empty()) return {};
    return path + ": the file is cut short: it has " + std::to_string(info.st_size) + " bytes, too few for " + missing;
}

void* loadPlugin(const std::string& path, std::string& error) {
    error = pluginFileProblem(path);
    if (!error.empty()) return nullptr;
    // A name without a folder is a file of the current folder, as everywhere
    // else on the command line; dlopen would search the library path for it.
    const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
    void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* why = dlerror();
        error = why != nullptr ? why : "dlopen failed";
        return nullptr;
    }
    DllMainFn entry = entryOf(module);
    if (entry == nullptr) {
        error = "the library has no DllMain";
        dlclose(module);
        return nullptr;
    }
    if (entry(module, DllProcessAttach, nullptr) == 0) {
        // As Windows does: a failed attach is followed by a detach, then the unload.
        entry(module, DllProcessDetach, nullptr);
        dlclose(module);
        error = "DllMain refused DLL_PROCESS_ATTACH";
        return nullptr;
    }
    return module;
}

void unloadPlugin(void* module) {
    if (DllMainFn entry = entryOf(module)) entry(module, DllProcessDetach, nullptr);
    dlclose(module);
}

#endif

}  // namespace sim
