// What the simulated game answers: one handler per native, the settings a
// scenario can change with `set NAME VALUE`, and further scenario commands.
// Each module fills in its own part in its register function; the modules
// are listed in natives/modules.h and scenario/modules.h.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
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
    // The handler is a lambda without captures that converts to
    // TypedHandler<Id>: one of other parameter or result kinds does not compile.
    template <NativeId Id, typename Lambda>
    void native(Lambda) {
        static_assert(std::is_convertible_v<Lambda, TypedHandler<Id>>,
                      "a handler takes the native's parameters and returns its result, as the native list gives them");
        static_assert(std::is_empty_v<Lambda> && std::is_default_constructible_v<Lambda>,
                      "a handler is a lambda without captures");
        natives[static_cast<std::size_t>(Id)] = &runLambdaHandler<Id, Lambda>;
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

// The registry with every module registered, built on first use. Declared
// here for the host, which answers from it; defined in sim/modules, the
// layer above the modules that knows them all.
const Registry& registry();

}  // namespace sim
