#include "scenario/parse.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "world/entities.h"

namespace sim {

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

bool parseModel(const std::string& text, std::uint32_t& out) {
    if (text.empty()) return false;
    if (std::isdigit(static_cast<unsigned char>(text[0]))) {
        long long n;
        if (!parseInt(text, n) || n < 0 || n > 0xFFFFFFFFll) return false;
        out = static_cast<std::uint32_t>(n);
        return true;
    }
    out = gameHash(text);
    return true;
}

}  // namespace sim
