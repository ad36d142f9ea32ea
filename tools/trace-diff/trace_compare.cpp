#include "trace_compare.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace tracediff {

namespace {

// --- A small JSON reader, enough for trace lines ---------------------------

struct Json {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    std::string text;               // Bool "true"/"false", Number as written, String decoded
    std::vector<std::string> keys;  // Object keys, in order
    std::vector<Json> items;        // Array items, or Object values beside `keys`
};

class Reader {
public:
    explicit Reader(const std::string& s) : s_(s) {}

    bool parseLine(Json& out, std::string& error) {
        skipSpace();
        if (!value(out, 0)) {
            error = error_.empty() ? "malformed JSON" : error_;
            error += " at column " + std::to_string(pos_ + 1);
            return false;
        }
        skipSpace();
        if (pos_ != s_.size()) {
            error = "text after the JSON value at column " + std::to_string(pos_ + 1);
            return false;
        }
        return true;
    }

private:
    static constexpr int MaxDepth = 32;

    void skipSpace() {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\r' || s_[pos_] == '\n'))
            ++pos_;
    }
    bool take(char ch) {
        skipSpace();
        if (pos_ < s_.size() && s_[pos_] == ch) {
            ++pos_;
            return true;
        }
        return false;
    }
    bool fail(const char* why) {
        if (error_.empty()) error_ = why;
        return false;
    }
    bool word(const char* w) {
        const std::size_t n = std::char_traits<char>::length(w);
        if (s_.compare(pos_, n, w) != 0) return fail("unknown word");
        pos_ += n;
        return true;
    }

    bool value(Json& out, int depth) {
        if (depth > MaxDepth) return fail("nested too deeply");
        skipSpace();
        if (pos_ >= s_.size()) return fail("unexpected end of line");
        const char ch = s_[pos_];
        if (ch == '{') return object(out, depth);
        if (ch == '[') return array(out, depth);
        if (ch == '"') {
            out.kind = Json::Kind::String;
            return string(out.text);
        }
        if (ch == 't' || ch == 'f') {
            out.kind = Json::Kind::Bool;
            out.text = ch == 't' ? "true" : "false";
            return word(ch == 't' ? "true" : "false");
        }
        if (ch == 'n') {
            out.kind = Json::Kind::Null;
            return word("null");
        }
        return number(out);
    }

    bool number(Json& out) {
        const std::size_t start = pos_;
        if (pos_ < s_.size() && s_[pos_] == '-') ++pos_;
        const std::size_t digits = pos_;
        while (pos_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '.' ||
                                    s_[pos_] == 'e' || s_[pos_] == 'E' || s_[pos_] == '+' || s_[pos_] == '-'))
            ++pos_;
        if (pos_ == digits || !std::isdigit(static_cast<unsigned char>(s_[digits]))) return fail("not a value");
        out.kind = Json::Kind::Number;
        out.text = s_.substr(start, pos_ - start);
        char* end = nullptr;
        std::strtod(out.text.c_str(), &end);
        if (end == nullptr || *end != '\0') return fail("malformed number");
        return true;
    }

    bool string(std::string& out) {
        ++pos_;  // the opening quote
        out.clear();
        while (pos_ < s_.size()) {
            const char ch = s_[pos_++];
            if (ch == '"') return true;
            if (ch != '\\') {
                out += ch;
                continue;
            }
            if (pos_ >= s_.size()) break;
            const char esc = s_[pos_++];
            switch (esc) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'u': {
                    // Traces escape only control characters this way; other
                    // code points are kept as their escape text.
                    if (pos_ + 4 > s_.size()) return fail("short \\u escape");
                    const std::string hex = s_.substr(pos_, 4);
                    pos_ += 4;
                    char* end = nullptr;
                    const long code = std::strtol(hex.c_str(), &end, 16);
                    if (end == nullptr || *end != '\0') return fail("malformed \\u escape");
                    if (code < 0x80) {
                        out += static_cast<char>(code);
                    } else {
                        out += "\\u" + hex;
                    }
                    break;
                }
                default: return fail("unknown escape");
            }
        }
        return fail("unterminated string");
    }

    bool array(Json& out, int depth) {
        ++pos_;
        out.kind = Json::Kind::Array;
        if (take(']')) return true;
        do {
            out.items.emplace_back();
            if (!value(out.items.back(), depth + 1)) return false;
        } while (take(','));
        return take(']') || fail("expected ',' or ']'");
    }

    bool object(Json& out, int depth) {
        ++pos_;
        out.kind = Json::Kind::Object;
        if (take('}')) return true;
        do {
            skipSpace();
            if (pos_ >= s_.size() || s_[pos_] != '"') return fail("expected a key");
            std::string key;
            if (!string(key)) return false;
            if (!take(':')) return fail("expected ':'");
            out.keys.push_back(key);
            out.items.emplace_back();
            if (!value(out.items.back(), depth + 1)) return false;
        } while (take(','));
        return take('}') || fail("expected ',' or '}'");
    }

    const std::string& s_;
    std::size_t pos_ = 0;
    std::string error_;
};

std::string show(const Json& v) {
    switch (v.kind) {
        case Json::Kind::Null: return "null";
        case Json::Kind::Bool:
        case Json::Kind::Number: return v.text;
        case Json::Kind::String: return '"' + v.text + '"';
        case Json::Kind::Array: {
            std::string s = "[";
            for (std::size_t n = 0; n < v.items.size(); ++n) s += (n ? "," : "") + show(v.items[n]);
            return s + "]";
        }
        case Json::Kind::Object: {
            std::string s = "{";
            for (std::size_t n = 0; n < v.items.size(); ++n)
                s += (n ? ",\"" : "\"") + v.keys[n] + "\":" + show(v.items[n]);
            return s + "}";
        }
    }
    return {};
}

const Json* member(const Json& object, const std::string& key) {
    for (std::size_t n = 0; n < object.keys.size(); ++n)
        if (object.keys[n] == key) return &object.items[n];
    return nullptr;
}

bool isIntegerText(const std::string& text) { return text.find_first_of(".eE") == std::string::npos; }

// --- Comparing two values --------------------------------------------------

class Comparer {
public:
    Comparer(const Options& options, std::size_t& withinTolerance)
        : options_(options), withinTolerance_(withinTolerance) {}

    // Empty when equal; else where and how they differ.
    std::string compare(const Json& a, const Json& b, const std::string& path) {
        if (a.kind != b.kind) return at(path) + show(a) + " vs " + show(b);
        switch (a.kind) {
            case Json::Kind::Null: return {};
            case Json::Kind::Bool:
            case Json::Kind::String: return a.text == b.text ? std::string() : at(path) + show(a) + " vs " + show(b);
            case Json::Kind::Number: return numbers(a, b, path);
            case Json::Kind::Array: {
                if (a.items.size() != b.items.size())
                    return at(path) + std::to_string(a.items.size()) + " items vs " +
                           std::to_string(b.items.size()) + ": " + show(a) + " vs " + show(b);
                for (std::size_t n = 0; n < a.items.size(); ++n)
                    if (auto d = compare(a.items[n], b.items[n], path + "[" + std::to_string(n) + "]"); !d.empty())
                        return d;
                return {};
            }
            case Json::Kind::Object: return objects(a, b, path);
        }
        return {};
    }

private:
    static std::string at(const std::string& path) { return (path.empty() ? std::string("the call") : path) + ": "; }

    bool ignored(const std::string& key) const {
        return std::find(options_.ignoredKeys.begin(), options_.ignoredKeys.end(), key) != options_.ignoredKeys.end();
    }

    std::string numbers(const Json& a, const Json& b, const std::string& path) {
        if (a.text == b.text) return {};
        const std::string differ = at(path) + a.text + " vs " + b.text;
        if (isIntegerText(a.text) && isIntegerText(b.text)) return differ;
        const double x = std::strtod(a.text.c_str(), nullptr);
        const double y = std::strtod(b.text.c_str(), nullptr);
        const double scale = std::max({1.0, std::fabs(x), std::fabs(y)});
        if (std::fabs(x - y) > options_.floatTolerance * scale) return differ;
        ++withinTolerance_;
        return {};
    }

    std::string objects(const Json& a, const Json& b, const std::string& path) {
        const std::string prefix = path.empty() ? std::string() : path + ".";
        for (std::size_t n = 0; n < a.keys.size(); ++n) {
            if (ignored(a.keys[n])) continue;
            const Json* other = member(b, a.keys[n]);
            if (other == nullptr) return at(path) + "\"" + a.keys[n] + "\" only in the first";
            if (auto d = compare(a.items[n], *other, prefix + a.keys[n]); !d.empty()) return d;
        }
        for (const std::string& key : b.keys)
            if (!ignored(key) && member(a, key) == nullptr) return at(path) + "\"" + key + "\" only in the second";
        return {};
    }

    const Options& options_;
    std::size_t& withinTolerance_;
};

struct Line {
    std::size_t number = 0;  // 1-based line in its file
    std::string raw;
};

// The non-blank lines of a trace, without line ends.
std::vector<Line> traceLines(const std::vector<std::string>& lines) {
    std::vector<Line> out;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        std::string line = lines[n];
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        out.push_back({n + 1, std::move(line)});
    }
    return out;
}

bool parseCall(const Line& line, const std::string& name, Json& out, std::string& error) {
    std::string why;
    if (!Reader(line.raw).parseLine(out, why)) {
        error = name + " line " + std::to_string(line.number) + ": " + why;
        return false;
    }
    if (out.kind != Json::Kind::Object) {
        error = name + " line " + std::to_string(line.number) + ": not a JSON object";
        return false;
    }
    return true;
}

std::string describe(const Json& call) {
    const Json* frame = member(call, "frame");
    const Json* native = member(call, "native");
    std::string s = "frame " + (frame != nullptr ? show(*frame) : std::string("?"));
    if (native != nullptr) s += " " + native->text;
    return s;
}

unsigned long frameOf(const Json& call) {
    const Json* frame = member(call, "frame");
    return frame != nullptr && frame->kind == Json::Kind::Number ? std::strtoul(frame->text.c_str(), nullptr, 10) : 0;
}

}  // namespace

Result compareTraces(const std::vector<std::string>& left, const std::vector<std::string>& right,
                     const std::string& leftName, const std::string& rightName, const Options& options) {
    Result result;
    const std::vector<Line> a = traceLines(left), b = traceLines(right);
    Comparer comparer(options, result.floatsWithinTolerance);
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t n = 0; n < common; ++n) {
        // Lines that are the same text are the same call; only the others
        // are read and compared value by value.
        if (a[n].raw == b[n].raw && options.ignoredKeys.empty()) continue;
        Json x, y;
        if (!parseCall(a[n], leftName, x, result.message) || !parseCall(b[n], rightName, y, result.message)) {
            result.malformed = true;
            return result;
        }
        const std::string difference = comparer.compare(x, y, "");
        if (!difference.empty()) {
            result.calls = n;
            result.message = "call " + std::to_string(n + 1) + " (" + leftName + ": " + describe(x) + "; " +
                             rightName + ": " + describe(y) + ") differs at " + difference + "\n  " + leftName +
                             " line " + std::to_string(a[n].number) + ": " + a[n].raw + "\n  " + rightName +
                             " line " + std::to_string(b[n].number) + ": " + b[n].raw;
            return result;
        }
    }
    result.calls = common;
    if (common != 0) {
        Json last;
        if (!parseCall(a[common - 1], leftName, last, result.message)) {
            result.malformed = true;
            return result;
        }
        result.lastFrame = frameOf(last);
    }
    if (a.size() != b.size()) {
        const bool leftLonger = a.size() > b.size();
        const Line& next = leftLonger ? a[common] : b[common];
        Json call;
        std::string ignored;
        const std::string what = parseCall(next, leftLonger ? leftName : rightName, call, ignored) ? describe(call)
                                                                                                   : "not a call";
        result.message = (leftLonger ? rightName : leftName) + " ends after " + std::to_string(common) + " calls; " +
                         (leftLonger ? leftName : rightName) + " goes on with call " + std::to_string(common + 1) +
                         " (" + what + "): " + next.raw;
        return result;
    }
    result.same = true;
    std::ostringstream summary;
    summary << "the traces agree: " << common << " calls up to frame " << result.lastFrame;
    if (result.floatsWithinTolerance != 0)
        summary << " (" << result.floatsWithinTolerance << " floats differ within the tolerance)";
    result.message = summary.str();
    return result;
}

}  // namespace tracediff
