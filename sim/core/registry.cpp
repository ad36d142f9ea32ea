#include "core/registry.h"

#include <cerrno>
#include <cstdlib>

#include "core/modules.h"

namespace sim {

const Registry& registry() {
    static const Registry built = [] {
        Registry r;
        registerModules(r);
        return r;
    }();
    return built;
}

bool parseInt(const std::string& text, long long& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 0);
    if (errno != 0 || end == nullptr || *end != '\0') return false;
    out = v;
    return true;
}

bool parseFloat(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    if (end == nullptr || *end != '\0') return false;
    out = v;
    return true;
}

bool parseBool(const std::string& text, bool& out) {
    if (text == "1" || text == "on" || text == "true" || text == "yes") {
        out = true;
        return true;
    }
    if (text == "0" || text == "off" || text == "false" || text == "no") {
        out = false;
        return true;
    }
    return false;
}

}  // namespace sim
