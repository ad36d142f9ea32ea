// Calling single units of the plug-in (linked from vexlor_units) on the
// simulated host's script fiber, for tests that need no menu. The host must
// not have the plug-in library loaded.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "core/host.h"
#include "support/script_probe.h"

// Runs `body` once on the script, from the next frame on, and runs frames
// until it has returned (it may wait). The host's call record holds only the
// calls of this run. Returns the frames it took (1: it returned in the frame
// in which it began).
inline int runOnScript(sim::Host& host, const std::function<void()>& body, int maxFrames = 1000) {
    bool begun = false, done = false;
    probe::start(host, [&] {
        if (begun) return;
        begun = true;
        body();
        done = true;
    });
    host.calls.clear();
    const std::uint32_t first = host.frame() + 1;
    while (!done && !host.failed() && static_cast<int>(host.frame() - first) < maxFrames) host.runFrame();
    probe::stop(host);
    EXPECT_TRUE(done) << "the call did not return within " << maxFrames << " frames";
    return static_cast<int>(host.frame() - first) + 1;
}
