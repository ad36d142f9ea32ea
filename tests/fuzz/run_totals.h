// What a fuzz run did, printed when the run ends (to standard error, after
// libFuzzer's own lines or the replay's count), so that its scale is
// visible: "plugin_fuzz: 5120 inputs ran 1834211 frames and 311429876
// native calls". A run that finds a fault ends at the fault instead.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "core/host.h"

namespace fuzz {

struct RunTotals {
    const char* target = nullptr;
    unsigned long long inputs = 0, frames = 0, calls = 0;
};

inline RunTotals& runTotals() {
    static RunTotals totals;
    return totals;
}

// After each input, with the game it ran in; the first one also arranges the line at exit.
inline void countInput(const char* target, const sim::Host& host) {
    RunTotals& t = runTotals();
    if (t.target == nullptr) {
        t.target = target;
        std::atexit([] {
            const RunTotals& all = runTotals();
            std::fprintf(stderr, "%s: %llu inputs ran %llu frames and %llu native calls\n", all.target, all.inputs,
                         all.frames, all.calls);
        });
    }
    ++t.inputs;
    t.frames += host.frame();
    t.calls += host.callCountTotal();
}

}  // namespace fuzz
