// Runs test code on the simulated host's script fiber, once per frame, the
// way the plug-in's script runs: for tests that link single units of the
// plug-in (vexlor_units) and need them to call natives or wait.
#pragma once

#include <functional>

#include "core/host.h"

namespace probe {

// Registers a script that calls `step` once in every frame, from the next one on.
// The host must not have the plug-in loaded. Unregistered by stop().
void start(sim::Host& host, std::function<void()> step);
void stop(sim::Host& host);

}  // namespace probe
