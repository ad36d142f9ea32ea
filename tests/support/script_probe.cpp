#include "support/script_probe.h"

#include "host/script_host.h"

namespace probe {

namespace {
std::function<void()> currentStep;

void probeMain() {
    for (;;) {
        if (currentStep) currentStep();
        shvScriptWait(0);
    }
}
}  // namespace

void start(sim::Host& host, std::function<void()> step) {
    currentStep = std::move(step);
    host.scriptRegister(nullptr, &probeMain);
}

void stop(sim::Host& host) {
    host.scriptUnregister(&probeMain);
    currentStep = nullptr;
}

}  // namespace probe
