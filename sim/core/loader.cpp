#include "core/loader.h"

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace sim {

#if defined(_WIN32)

void* loadPlugin(const std::string& path, std::string& error) {
    HMODULE module = LoadLibraryA(path.c_str());
    if (module == nullptr) error = "LoadLibrary failed with error " + std::to_string(GetLastError());
    return module;
}

void unloadPlugin(void* module) { FreeLibrary(static_cast<HMODULE>(module)); }

#else

namespace {
constexpr unsigned int DllProcessDetach = 0;
constexpr unsigned int DllProcessAttach = 1;
using DllMainFn = int (*)(void*, unsigned int, void*);

DllMainFn entryOf(void* module) { return reinterpret_cast<DllMainFn>(dlsym(module, "DllMain")); }
}  // namespace

void* loadPlugin(const std::string& path, std::string& error) {
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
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
