/*
 * Pairs the calls of two traces by position and stops at the first pair that differs or cannot be
 * read as a call. A single Comparer descends depth first through the JSON of each pair; an empty
 * string means equal, and the first non-empty text travels straight back up as the answer. Trace
 * lengths are weighed only once the common stretch agrees, so a differing call is reported ahead
 * of a missing one.
 */
#include "trace_compare.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "trace_reader.h"

namespace tracediff {

namespace {

std::string show(const Json& v) { return v.dump(); }

// --- Comparing two values --------------------------------------------------

class Comparer {
public:
    // Both arguments are kept as references, so they must outlive the Comparer; the count goes
    // directly into the caller's Result and adds up over all calls.
    Comparer(const Options& options, std::size_t& withinTolerance)
        : options_(options), withinTolerance_(withinTolerance) {}

    // Empty when equal; else where and how they differ.
    std::string compare(const Json& a, const Json& b, const std::string& path) {
        // Numbers go before the type test, because the JSON library gives integers and floats
        // different types and 1 against 1.0 would otherwise count as a difference.
        if (a.is_number() && b.is_number()) return numbers(a, b, path);
        if (a.type() != b.type()) return at(path) + show(a) + " vs " + show(b);
        if (a.is_array()) {
            if (a.size() != b.size())
                return at(path) + std::to_string(a.size()) + " items vs " + std::to_string(b.size()) + ": " + show(a) +
                       " vs " + show(b);
            for (std::size_t n = 0; n < a.size(); ++n)
                if (auto d = compare(a[n], b[n], path + "[" + std::to_string(n) + "]"); !d.empty()) return d;
            return {};
        }
        if (a.is_object()) return objects(a, b, path);
        return a == b ? std::string() : at(path) + show(a) + " vs " + show(b);
    }

private:
    static std::string at(const std::string& path) { return (path.empty() ? std::string("the call") : path) + ": "; }

    // Matches the bare key, not its path, so an ignored key is skipped at every depth.
    bool ignored(const std::string& key) const {
        return std::find(options_.ignoredKeys.begin(), options_.ignoredKeys.end(), key) != options_.ignoredKeys.end();
    }

    // Integers as written (no fraction, no exponent) must match exactly; when
    // either side is a float, the two match within the tolerance. The trace
    // writer gives a float its shortest form, so a whole float reads as an
    // integer and meets a float of the other build.
    std::string numbers(const Json& a, const Json& b, const std::string& path) {
        // Equal values, 1 and 1.0 included, leave here without being counted as within the
        // tolerance.
        if (a == b) return {};
        const std::string differ = at(path) + show(a) + " vs " + show(b);
        if (!a.is_number_float() && !b.is_number_float()) return differ;
        const double x = a.get<double>(), y = b.get<double>();
        // The tolerance is relative above 1 and absolute below it. With 0.001, 200 and 200.1 match
        // (0.1 against 0.2001 allowed), while 0.001 and 0.0025 differ (0.0015 against 0.001).
        const double scale = std::max({1.0, std::fabs(x), std::fabs(y)});
        // Written as a negated <= so that a NaN result counts as a difference.
        if (!(std::fabs(x - y) <= options_.floatTolerance * scale)) return differ;
        ++withinTolerance_;
        return {};
    }

    std::string objects(const Json& a, const Json& b, const std::string& path) {
        const std::string prefix = path.empty() ? std::string() : path + ".";
        // Members are looked up by key, so their order does not matter. This pass compares the
        // values; the second only has to find keys that b alone holds.
        for (const auto& [key, value] : a.items()) {
            if (ignored(key)) continue;
            const Json* other = member(b, key);
            if (other == nullptr) return at(path) + "\"" + key + "\" only in the first";
            if (auto d = compare(value, *other, prefix + key); !d.empty()) return d;
        }
        for (const auto& [key, value] : b.items())
            if (!ignored(key) && member(a, key) == nullptr) return at(path) + "\"" + key + "\" only in the second";
        return {};
    }

    const Options& options_;
    std::size_t& withinTolerance_;
};

// Tolerates a call without these members: a missing frame shows as "?", a missing native is left
// out.
std::string describe(const Json& call) {
    const Json* frame = member(call, "frame");
    const Json* native = member(call, "native");
    std::string s = "frame " + (frame != nullptr ? show(*frame) : std::string("?"));
    if (native != nullptr) s += " " + (native->is_string() ? native->get<std::string>() : show(*native));
    return s;
}

}  // namespace

Result compareTraces(const std::vector<std::string>& left, const std::vector<std::string>& right,
                     const std::string& leftName, const std::string& rightName, const Options& options) {
    Result result;
    const std::vector<TraceLine> a = traceLines(left), b = traceLines(right);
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
            // n counts from 0, so it equals the number of calls that agreed before this one; the
            // message says n + 1.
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
        // The loop may have skipped this line as identical text, so it is parsed here for its
        // frame.
        if (!parseCall(a[common - 1], leftName, last, result.message)) {
            result.malformed = true;
            return result;
        }
        result.lastFrame = frameOf(last);
    }
    if (a.size() != b.size()) {
        const bool leftLonger = a.size() > b.size();
        // With 5 and 7 calls, common is 5 and next is the longer trace's index 5, reported as call
        // 6.
        const TraceLine& next = leftLonger ? a[common] : b[common];
        Json call;
        // Takes the parse error of the extra line, which is then described as "not a call" without
        // marking the result malformed.
        std::string ignored;
        const std::string what = parseCall(next, leftLonger ? leftName : rightName, call, ignored) ? describe(call)
                                                                                                   : "not a call";
        result.message = (leftLonger ? rightName : leftName) + " ends after " + std::to_string(common) + " calls; " +
                         (leftLonger ? leftName : rightName) + " goes on with call " + std::to_string(common + 1) +
                         " (" + what + "): " + next.raw;
        return result;
    }
    // Two traces without calls also get here and agree on 0 calls.
    result.same = true;
    std::ostringstream summary;
    summary << "the traces agree: " << common << " calls up to frame " << result.lastFrame;
    if (result.floatsWithinTolerance != 0)
        summary << " (" << result.floatsWithinTolerance << " floats differ within the tolerance)";
    result.message = summary.str();
    return result;
}

}  // namespace tracediff
