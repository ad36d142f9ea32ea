// What the simulated game answers: one handler per native, the settings a
// scenario can change with `set NAME VALUE`, and further scenario commands.
// Each module fills in its own part in its register function; the list of
// modules is in core/modules.cpp.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/call.h"

namespace sim {

// A setter gets the value text and returns an error message, empty on success.
using SettingHandler = std::function<std::string(Host&, const std::string& value)>;
// A command gets the words of its line (the first is its name) and returns an error, empty on success.
using CommandHandler = std::function<std::string(Host&, const std::vector<std::string>& words)>;

struct Registry {
    std::array<NativeHandler, NativeCount> natives{};
    std::map<std::string, SettingHandler> settings;
    std::map<std::string, CommandHandler> commands;
    std::map<std::string, std::string> settingHelp;
    std::map<std::string, std::string> commandHelp;

    // r.native<NativeId::IS_ENTITY_VISIBLE>([](const Call& c, Entity entity) -> bool { ... });
    template <NativeId Id>
    void native(TypedHandler<Id> handler) {
        typedHandler<Id> = handler;
        natives[static_cast<std::size_t>(Id)] = &runTypedHandler<Id>;
    }
    void setting(const std::string& name, const std::string& help, SettingHandler handler) {
        settings[name] = std::move(handler);
        settingHelp[name] = help;
    }
    void command(const std::string& name, const std::string& help, CommandHandler handler) {
        commands[name] = std::move(handler);
        commandHelp[name] = help;
    }
};

// The registry with every module registered, built on first use.
const Registry& registry();

// Parsing helpers for setters and commands; they return false on malformed text.
bool parseInt(const std::string& text, long long& out);
bool parseFloat(const std::string& text, float& out);
bool parseBool(const std::string& text, bool& out);

}  // namespace sim
