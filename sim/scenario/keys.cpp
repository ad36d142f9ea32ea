/*
 * Turns the key names of scenario lines into virtual key codes and offers a near match for a name
 * that fails. A name is tried against the table, then as a single letter or digit, then as a
 * written code. The table also feeds the name list and the suggestions, so a key added there
 * reaches all three.
 */
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "core/registry.h"
#include "scenario/scenario.h"
#include "scenario/parse.h"

namespace sim {

namespace {
struct KeyName {
    const char* name;
    std::uint32_t code;
};

constexpr KeyName KeyNames[] = {
    {"VK_BACK", 8},       {"VK_TAB", 9},        {"VK_RETURN", 13},    {"VK_SHIFT", 16},     {"VK_CONTROL", 17},
    {"VK_MENU", 18},      {"VK_ESCAPE", 27},    {"VK_SPACE", 32},     {"VK_LEFT", 37},      {"VK_UP", 38},
    {"VK_RIGHT", 39},     {"VK_DOWN", 40},      {"VK_NUMPAD0", 96},   {"VK_NUMPAD1", 97},   {"VK_NUMPAD2", 98},
    {"VK_NUMPAD3", 99},   {"VK_NUMPAD4", 100},  {"VK_NUMPAD5", 101},  {"VK_NUMPAD6", 102},  {"VK_NUMPAD7", 103},
    {"VK_NUMPAD8", 104},  {"VK_NUMPAD9", 105},  {"VK_MULTIPLY", 106}, {"VK_ADD", 107},      {"VK_SUBTRACT", 109},
    {"VK_DECIMAL", 110},  {"VK_DIVIDE", 111},   {"VK_F1", 112},       {"VK_F2", 113},       {"VK_F3", 114},
    {"VK_F4", 115},       {"VK_F5", 116},       {"VK_F6", 117},       {"VK_F7", 118},       {"VK_F8", 119},
    {"VK_F9", 120},       {"VK_F10", 121},      {"VK_F11", 122},      {"VK_F12", 123},
};
}  // namespace

bool letterOrDigitKey(char ch, std::uint32_t& code) {
    if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')) {
        code = static_cast<std::uint32_t>(ch);
        return true;
    }
    // Virtual key codes of letters are those of the capitals, so `a` and `A` both give 65.
    if (ch >= 'a' && ch <= 'z') {
        code = static_cast<std::uint32_t>(ch - 'a' + 'A');
        return true;
    }
    return false;
}

bool keyCodeFromName(const std::string& name, std::uint32_t& code) {
    for (const KeyName& k : KeyNames) {
        if (name == k.name) {
            code = k.code;
            return true;
        }
    }
    if (name.size() == 1 && letterOrDigitKey(name[0], code)) return true;
    // A single character never gets as far as parseCode, so `5` means the digit key, code 53, and
    // not code 5.
    return name.size() > 1 && parseCode(name, code);
}

std::vector<std::string> keyNames() {
    std::vector<std::string> names;
    for (const KeyName& k : KeyNames) names.emplace_back(k.name);
    return names;
}

std::string keyNameSuggestion(const std::string& name) {
    std::string upper;
    // The cast matters: toupper is undefined for negative char values other than EOF.
    for (const char ch : name) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    for (const KeyName& k : KeyNames) {
        const std::string known = k.name;
        // Both `left` and `vk_left` suggest VK_LEFT; a name already spelled as in the table
        // suggests nothing.
        if (known != name && (known == upper || known == "VK_" + upper)) return known;
    }
    return {};
}

}  // namespace sim
