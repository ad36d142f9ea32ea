// The plug-in library held loaded for a whole fuzzing run, with its
// load-time state kept aside: restoring it gives every input (and every
// reload within one) the plug-in as a fresh load has it, without unloading
// a library whose coverage counters the fuzzer reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

class PluginImage {
public:
    // Loads the library (without calling its entry) and copies its .data and
    // .bss as they are at load. False, with the reason, if it cannot.
    bool open(const std::string& path, std::string& error);
    // Puts .data and .bss back as they were at load.
    void restore() const;
    const std::string& path() const { return path_; }

private:
    struct Section {
        std::uint8_t* at = nullptr;
        std::vector<std::uint8_t> saved;
    };
    std::string path_;
    void* handle_ = nullptr;
    std::vector<Section> sections_;
};

}  // namespace fuzz
