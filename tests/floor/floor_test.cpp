// Each floor of bench/floor, loaded by the simulated host in place of the
// real plug-in, makes in a frame exactly the calls the real plug-in makes in
// that frame: the two traces are the same bytes. The world both frames see
// is the same, since the floor takes over from the real plug-in in the
// middle of one run.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/host.h"
#include "scenario/scenario.h"

namespace {

struct FloorCase {
    const char* scenario;  // under bench/floor
    const char* floor;     // the floor module built from it
};

void PrintTo(const FloorCase& c, std::ostream* out) { *out << c.scenario; }

// Runs the scenario with the real plug-in, then one more frame with the
// real plug-in or, when `floor` is set, with the floor loaded in its place,
// and returns that frame's trace.
std::string traceOfNextFrame(const FloorCase& c, bool floor) {
    sim::Host host;
    EXPECT_TRUE(host.load(VEXLOR_TEST_PLUGIN)) << host.failure();
    const sim::ScenarioError error =
        sim::runScenarioFile(host, std::string(VEXLOR_SOURCE_DIR) + "/bench/floor/" + c.scenario);
    EXPECT_TRUE(error.empty()) << c.scenario << ":" << error.line << ": " << error.message;
    if (floor) {
        host.unload();
        EXPECT_TRUE(host.load(std::string(VEXLOR_FLOOR_DIR) + "/" + c.floor)) << host.failure();
    }
    std::ostringstream trace;
    host.traceOut = &trace;
    host.runFrame();
    EXPECT_FALSE(host.failed()) << host.failure();
    return trace.str();
}

class Floor : public testing::TestWithParam<FloorCase> {};

TEST_P(Floor, MakesTheRealPluginsCallsOfTheFrame) {
    const std::string real = traceOfNextFrame(GetParam(), false);
    const std::string floor = traceOfNextFrame(GetParam(), true);
    ASSERT_FALSE(real.empty());
    EXPECT_EQ(floor, real);
}

INSTANTIATE_TEST_SUITE_P(Frames, Floor,
                         testing::Values(FloorCase{"main.txt", "floor_main.so"},
                                         FloorCase{"options.txt", "floor_options.so"},
                                         FloorCase{"closed.txt", "floor_closed.so"}),
                         [](const testing::TestParamInfo<FloorCase>& info) {
                             std::string name = info.param.scenario;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
