// Loading and unloading the plug-in library the way the game's loader does:
// the library's DllMain sees DLL_PROCESS_ATTACH after loading and
// DLL_PROCESS_DETACH before unloading.
#pragma once

#include <string>

namespace sim {

// Returns the module handle, or null with `error` set.
void* loadPlugin(const std::string& path, std::string& error);
void unloadPlugin(void* module);
// Why the file must not be handed to the system's loader, as "PATH: why"
// (a library cut short, whose loading would crash the process), or empty.
// loadPlugin checks it first; the preview asks before it lets a build go.
std::string pluginFileProblem(const std::string& path);

}  // namespace sim
