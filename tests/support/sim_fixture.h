// The fixture for whole-frame tests: a fresh simulated game with the real
// plug-in library loaded, as the game loads it at start.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/host.h"
#include "scenario/scenario.h"

class SimTest : public ::testing::Test {
protected:
    sim::Host host;

    void SetUp() override { ASSERT_TRUE(host.load(VEXLOR_TEST_PLUGIN)) << host.failure(); }
    // Every whole-frame test also holds the plug-in to never naming a handle
    // it deleted itself (the game may have given it to something else).
    void TearDown() override {
        EXPECT_FALSE(host.failed()) << host.failure();
        const sim::HandleUse& use = host.world.handleUse;
        EXPECT_EQ(use.callsOnDeleted, 0) << "first: " << (use.first.empty() ? "" : nativeInfo(use.first[0].id).name)
                                         << " in frame " << (use.first.empty() ? 0 : use.first[0].frame);
    }

    // Runs scenario lines as they would stand in a file; fails the test on an error.
    void run(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            const std::string error = sim::runScenarioLine(host, line);
            ASSERT_TRUE(error.empty()) << line << ": " << error;
            ASSERT_FALSE(host.failed()) << line << ": " << host.failure();
        }
    }

    // The menu's selection box in the last frame: the first rectangle drawn
    // after the footer counter. Null while the menu is not drawn.
    const sim::DrawnRect* selectionBox() const {
        const sim::DrawList& d = host.world.screen.frame;
        bool afterCounter = false;
        for (const sim::DrawItem& item : d.order) {
            if (item.kind == sim::DrawItem::Text && d.texts[item.index].entry == "CM_ITEM_COUNT") afterCounter = true;
            if (afterCounter && item.kind == sim::DrawItem::Rect) return &d.rects[item.index];
        }
        return nullptr;
    }

    // Names of the natives called in one frame, in order.
    std::vector<std::string> namesInFrame(std::uint32_t frame) const {
        std::vector<std::string> names;
        for (const sim::CallRecord* c : host.callsInFrame(frame)) names.emplace_back(c->name());
        return names;
    }
};
