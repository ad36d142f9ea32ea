#include "scenario/scenario.h"

#include <fstream>
#include <istream>
#include <sstream>

#include "core/host.h"
#include "core/registry.h"

namespace sim {

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::string current;
    bool quoted = false;
    bool hadQuote = false;
    for (char ch : line) {
        if (ch == '"') {
            quoted = !quoted;
            hadQuote = true;
        } else if (!quoted && (ch == ' ' || ch == '\t')) {
            if (!current.empty() || hadQuote) words.push_back(current);
            current.clear();
            hadQuote = false;
        } else {
            current += ch;
        }
    }
    if (!current.empty() || hadQuote) words.push_back(current);
    return words;
}

std::vector<std::string> scenarioLineWords(const std::string& rawLine) {
    std::string line = rawLine;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    bool quoted = false;
    for (std::size_t n = 0; n < line.size(); ++n) {
        if (line[n] == '"') quoted = !quoted;
        if (line[n] == '#' && !quoted) {
            line.resize(n);
            break;
        }
    }
    return splitWords(line);
}

std::string runScenarioLine(Host& host, const std::string& rawLine) {
    // A scenario is text: a NUL byte (a binary file, a broken editor) fails
    // its line, wherever it stands, rather than cut a word short for one
    // reader and not for another.
    if (const std::size_t nul = rawLine.find('\0'); nul != std::string::npos)
        return "the line holds a NUL byte (at column " + std::to_string(nul + 1) + ")";
    const std::vector<std::string> words = scenarioLineWords(rawLine);
    if (words.empty()) return {};
    const Registry& r = registry();
    if (words[0] == "set") {
        if (words.size() != 3) return "usage: set NAME VALUE";
        const auto found = r.settings.find(words[1]);
        if (found == r.settings.end()) return "unknown setting '" + words[1] + "'";
        const std::string error = found->second(host, words[2]);
        return error.empty() ? error : "set " + words[1] + ": " + error;
    }
    const auto found = r.commands.find(words[0]);
    if (found == r.commands.end()) return "unknown event '" + words[0] + "'";
    return found->second(host, words);
}

ScenarioError runScenario(Host& host, std::istream& in) {
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string error = runScenarioLine(host, line);
        if (!error.empty()) return ScenarioError{number, error};
        if (host.failed()) return ScenarioError{number, host.failure()};
    }
    // A stream that opened but cannot be read (a folder, on Linux) must not
    // pass for an empty scenario.
    if (in.bad()) return ScenarioError{0, "cannot read the scenario"};
    return {};
}

ScenarioError runScenarioFile(Host& host, const std::string& path) {
    // Read as bytes on every system: Windows' text mode would turn line ends
    // round (the lines drop a carriage return themselves) and has been seen
    // to drop a NUL byte before one, so a file read alike everywhere.
    std::ifstream in(path, std::ios::binary);
    if (!in) return ScenarioError{0, "cannot open the scenario"};
    return runScenario(host, in);
}

}  // namespace sim
