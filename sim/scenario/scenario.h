// Scenario files: one event a line, `#` starts a comment. The built-in
// events drive frames, time, keys and the pad; `set NAME VALUE` changes a
// setting of the simulated game; world modules add their own events. See
// docs/scenarios.md for the whole format.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace sim {

class Host;

struct ScenarioError {
    int line = 0;  // 0: not tied to a line
    std::string message;
    bool empty() const { return message.empty(); }
};

// Runs every line; stops at the first line that fails or when the host fails.
ScenarioError runScenario(Host& host, std::istream& in);
ScenarioError runScenarioFile(Host& host, const std::string& path);
// One line, as it would stand in a file.
std::string runScenarioLine(Host& host, const std::string& line);

std::vector<std::string> splitWords(const std::string& line);
// The words of a scenario line as it stands in a file: without its comment
// and a trailing carriage return; empty for a blank or comment line.
std::vector<std::string> scenarioLineWords(const std::string& line);

// Windows virtual-key names (VK_NUMPAD4, VK_RETURN), single letters and
// digits, or a number; false for anything else.
bool keyCodeFromName(const std::string& name, std::uint32_t& code);

// The key of a letter or a digit: its own virtual-key code, a lower-case
// letter that of its upper case. False for any other character.
bool letterOrDigitKey(char ch, std::uint32_t& code);
// The game numbers its controls 0 to 359; `pad down|up N` beyond that is a
// mistake in the scenario (2055 for 205), not a control nobody reads.
constexpr int HighestPadControl = 359;
// `frames N` runs at most this many frames, `wait MS` waits at most this
// many milliseconds of game time (the host's counts of them).
constexpr long long MostFramesOfALine = 2147483647;
constexpr long long MostWaitOfALine = 4294967295;

// The virtual-key names keyCodeFromName knows, in the order of their codes.
std::vector<std::string> keyNames();
// The virtual-key name a wrong key name may have meant: the same name in
// another case or without its VK_ (numpad8, Escape); empty when none.
std::string keyNameSuggestion(const std::string& name);

}  // namespace sim
