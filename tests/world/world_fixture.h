// The fixture of the world's own tests: a fresh simulated game without the
// plug-in, scenario lines to set it up, and test code run on the script's
// fiber to call natives as the plug-in calls them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/host.h"
#include "scenario/scenario.h"
#include "support/script_probe.h"

class WorldTest : public ::testing::Test {
protected:
    sim::Host host;

    void TearDown() override { probe::stop(host); }

    void run(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            const std::string error = sim::runScenarioLine(host, line);
            ASSERT_TRUE(error.empty()) << line << ": " << error;
        }
    }

    // Runs `body` on the script in each of the next `frames` frames.
    void onScript(const std::function<void()>& body, int frames = 1) {
        probe::start(host, body);
        host.runFrames(frames);
        probe::stop(host);
    }
};
