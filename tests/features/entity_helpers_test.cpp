// The shared entity helpers, called on the simulated script fiber against
// the simulated world: control requests, the seat search, model loading and
// the fixed arguments every helper adds.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/host.h"
#include "features/entity_helpers.h"
#include "scenario/scenario.h"
#include "on_script.h"
#include "support/script_probe.h"

namespace {

// Each test sets up the simulated world with scenario lines, runs helpers through onScript, then
// reads the calls the host recorded. The tests that loop over cases expect counts for the current
// case alone, so they depend on the call record starting afresh with each onScript run. The seat
// tests also pass state through the global currentVehicle, which outlives the fixture and is
// therefore set before a run and put back to 0 at the end.
class Helpers : public ::testing::Test {
protected:
    sim::Host host;

    // The probe is stopped before the failure flag is read, so a failure recorded as late as the
    // stop still fails the test.
    void TearDown() override {
        probe::stop(host);
        EXPECT_FALSE(host.failed()) << host.failure();
    }

    // An empty string from the host means the line was accepted. A fatal assertion leaves only
    // this function, so after a rejected line the remaining lines are skipped but the calling test
    // goes on.
    void run(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            const std::string error = sim::runScenarioLine(host, line);
            ASSERT_TRUE(error.empty()) << line << ": " << error;
        }
    }

    // Returns the number of frames the body took; 1 means it finished without waiting. Callers
    // capture locals by reference and read them straight afterwards, so the body has to be
    // finished when this returns.
    int onScript(const std::function<void()>& body) { return runOnScript(host, body); }

    int count(NativeId id) const { return static_cast<int>(host.callsOf(id).size()); }

    // Argument 0 of the native is the vehicle and argument 1 the seat. The list keeps call order
    // and repeats, so it shows the search path and not just which seats were looked at.
    std::vector<int> seatsTried() const {
        std::vector<int> seats;
        for (const sim::CallRecord* c : host.callsOf(NativeId::IS_VEHICLE_SEAT_FREE))
            seats.push_back(static_cast<int>(c->num(1)));
        return seats;
    }
};

// --- requestEntityControl --------------------------------------------------

struct ControlCase {
    // Text rather than a number because it is pasted into the scenario line, where "never" is a
    // setting too.
    const char* controlAfter;  // the world's setting
    bool controlledBefore;
    int requests, tests;
};

// The expected pattern is one test, then up to 13 pairs of request and test, ending at the first
// test that succeeds. With "5" that makes 5 requests and 6 tests. "13" and "14" give the same
// counts, since the last test is made whether or not control was granted.
TEST_F(Helpers, ControlIsAskedUpToThirteenTimesWithinTheCallingFrame) {
    const ControlCase cases[] = {
        {"1", true, 0, 1},       // already controlled: one test, no request
        {"1", false, 1, 2},      // granted at the first request
        {"5", false, 5, 6},
        {"13", false, 13, 14},   // granted at the very last request
        {"14", false, 13, 14},   // too late: the helper gave up
        {"never", false, 13, 14},
    };
    for (const ControlCase& c : cases) {
        // The setting "1" occurs in two cases, so the controlled one gets a "c" at the end of its
        // label to keep the labels distinct.
        run({"set control-after " + std::string(c.controlAfter), "spawn vehicle car" + std::string(c.controlAfter) +
                                                                      (c.controlledBefore ? "c" : "") + " kuruma2 0 0 0"});
        sim::SimEntity* car = host.world.entities.labelled("car" + std::string(c.controlAfter) +
                                                           (c.controlledBefore ? "c" : ""));
        ASSERT_NE(car, nullptr);
        // Set after the spawn and before the helper runs, so the very first control test already
        // sees the state the case asks for.
        car->controlled = c.controlledBefore;
        const int handle = car->handle;
        const int frames = onScript([&] { requestEntityControl(handle); });
        SCOPED_TRACE(std::string("control-after ") + c.controlAfter);
        EXPECT_EQ(frames, 1) << "no wait between the tries";
        EXPECT_EQ(count(NativeId::NETWORK_REQUEST_CONTROL_OF_ENTITY), c.requests);
        EXPECT_EQ(count(NativeId::NETWORK_HAS_CONTROL_OF_ENTITY), c.tests);
        ASSERT_EQ(host.calls.front().id, NativeId::NETWORK_HAS_CONTROL_OF_ENTITY) << "a test comes first";
        for (const sim::CallRecord& call : host.calls) EXPECT_EQ(call.num(0), handle);
    }
}

// --- findFreeSeat and seatPedInCurrentVehicle --------------------------------

struct SeatCase {
    // Counts passenger seats without the driver's: n passengers means seats -1 to n - 1.
    int passengers;
    std::vector<int> occupied;
    // -1 is a real answer, the driver's seat, so a full car needs the separate value NoFreeSeat.
    int answer;
    std::vector<int> tried;
};

// With three passenger seats and -1 and 0 taken, the search asks about -1, 0 and 1 and stops
// there, leaving seat 2 untested. A full car is asked about all n + 1 seats.
TEST_F(Helpers, SeatSearchTriesTheDriversSeatThenEveryPassengerSeat) {
    const SeatCase cases[] = {
        {0, {}, -1, {-1}},
        {0, {-1}, NoFreeSeat, {-1}},
        {1, {-1}, 0, {-1, 0}},
        {3, {}, -1, {-1}},
        {3, {-1, 0}, 1, {-1, 0, 1}},
        {3, {-1, 0, 1}, 2, {-1, 0, 1, 2}},  // the last passenger seat is n - 1
        {3, {-1, 0, 1, 2}, NoFreeSeat, {-1, 0, 1, 2}},
    };
    int n = 0;
    for (const SeatCase& c : cases) {
        const std::string label = "car" + std::to_string(n++);
        // The count is part of the model name, so cases with different counts never change each
        // other's model.
        const std::string model = "seatcar" + std::to_string(c.passengers);
        run({"model passengers " + model + " " + std::to_string(c.passengers),
             "spawn vehicle " + label + " " + model + " 0 0 0"});
        if (!c.occupied.empty()) {
            std::string line = "occupy " + label;
            for (int seat : c.occupied) line += " " + std::to_string(seat);
            run({line});
        }
        // findFreeSeat takes no vehicle argument and works on this global, so it must hold the new
        // car before the script runs.
        currentVehicle = host.world.entities.resolve(label);
        int first = 0, second = 0;
        onScript([&] {
            first = findFreeSeat();
            second = findFreeSeat();
        });
        SCOPED_TRACE("n = " + std::to_string(c.passengers) + ", " + std::to_string(c.occupied.size()) + " taken");
        EXPECT_EQ(first, c.answer);
        EXPECT_EQ(second, first) << "nothing changed in between";
        // Both searches ran in one script run, so the record holds the path twice, for example -1,
        // 0, -1, 0. A remembered result would shorten the second half.
        std::vector<int> bothCalls = c.tried;
        bothCalls.insert(bothCalls.end(), c.tried.begin(), c.tried.end());
        EXPECT_EQ(seatsTried(), bothCalls);
        for (const sim::CallRecord* call : host.callsOf(NativeId::IS_VEHICLE_SEAT_FREE))
            EXPECT_EQ(call->num(0), currentVehicle);
    }
    currentVehicle = 0;
}

// The player at the wheel and seats 0 to 2 occupied fill the car, so NoFreeSeat goes straight into
// seatPedInCurrentVehicle, which must then make no native call to seat anyone. Once the player has
// left, the same pair of helpers finds -1 and uses it.
TEST_F(Helpers, NoFreeSeatMovesNobodyAndAFreeSeatTakesThePed) {
    run({"player enter-vehicle kuruma2", "occupy player-vehicle 0 1 2"});
    sim::Entities& es = host.world.entities;
    currentVehicle = es.resolve("player-vehicle");
    const int player = es.playerPed;
    int seat = 0;
    onScript([&] {
        seat = findFreeSeat();
        seatPedInCurrentVehicle(player, seat);
    });
    EXPECT_EQ(seat, NoFreeSeat);
    EXPECT_EQ(count(NativeId::SET_PED_INTO_VEHICLE), 0);
    EXPECT_EQ(es.occupantsDisplaced, 0);
    EXPECT_EQ(es.find(currentVehicle)->occupantOf(-1), player);

    run({"player leave-vehicle"});
    onScript([&] { seatPedInCurrentVehicle(player, findFreeSeat()); });
    ASSERT_EQ(count(NativeId::SET_PED_INTO_VEHICLE), 1);
    const sim::CallRecord* put = host.callsOf(NativeId::SET_PED_INTO_VEHICLE).front();
    EXPECT_EQ(put->num(0), player);
    EXPECT_EQ(put->num(1), currentVehicle);
    EXPECT_EQ(put->num(2), -1);
    EXPECT_EQ(es.player().vehicle, currentVehicle);
    currentVehicle = 0;
}

// --- loadModel --------------------------------------------------------------

TEST_F(Helpers, ModelInMemoryIsRequestedAndTestedOnceWithoutWaiting) {
    run({"model in 0x12345678"});
    const int frames = onScript([] { loadModel(0x12345678); });
    EXPECT_EQ(frames, 1);
    ASSERT_EQ(host.calls.size(), 2u);
    EXPECT_EQ(host.calls[0].id, NativeId::REQUEST_MODEL);
    EXPECT_EQ(host.calls[1].id, NativeId::HAS_MODEL_LOADED);
    EXPECT_EQ(host.calls[0].num(0), 0x12345678);
}

// The first test falls in the request's own frame and one more follows each of the four waits,
// hence 5 tests in 5 frames for a single request.
TEST_F(Helpers, StreamedModelIsWaitedForFrameByFrameAndRequestedOnce) {
    run({"model out prop_container_01a", "set model-load-frames 4"});
    const std::uint32_t model = sim::gameHash("prop_container_01a");
    const int frames = onScript([&] { loadModel(model); });
    EXPECT_EQ(frames, 5) << "the request's frame and four frames of loading";
    EXPECT_EQ(count(NativeId::REQUEST_MODEL), 1);
    EXPECT_EQ(count(NativeId::HAS_MODEL_LOADED), 5);
    EXPECT_TRUE(host.world.streaming.state(model).inMemory);
}

// A model the game never loads: the helper returns once 5 s of game time
// have passed, whatever the timer's value (the difference wraps).
TEST_F(Helpers, ModelThatNeverLoadsIsGivenUpAfterFiveSecondsOfGameTime) {
    // The second start value lies 2296 ms below 2^32, so the timer wraps during the wait and reads
    // about 2704 when 5000 ms have passed. Comparing against a precomputed end time would go wrong
    // there; the unsigned difference does not.
    for (const char* timer : {"100000", "4294965000"}) {
        SCOPED_TRACE(std::string("timer ") + timer);
        run({"model unknown a_c_chimp", std::string("set timer ") + timer});
        const std::uint64_t before = host.gameTime();
        // This is the hash of a_c_chimp, the model marked unknown above.
        onScript([] { loadModel(0xA8683715); });
        const std::uint64_t waited = host.gameTime() - before;
        EXPECT_GE(waited, 5000u);
        EXPECT_LE(waited, 5000u + 2 * host.frameMs);
        EXPECT_EQ(count(NativeId::REQUEST_MODEL), 1) << "the request is not repeated";
        // 312 frames of 16 ms make 4992 ms, still short of the limit, and 313 make 5008. The count
        // therefore holds only for a 16 ms frame.
        EXPECT_EQ(count(NativeId::HAS_MODEL_LOADED), 1 + 313) << "one test before and one after each 16 ms frame's wait";
    }
}

// --- Fixed arguments --------------------------------------------------------

struct FixedArgs {
    const char* what;
    std::function<void()> call;
    NativeId native;
    // A double holds each int and float used here exactly, so one list can carry both and be
    // compared without a tolerance.
    std::vector<double> args;
    const char* kinds;  // per argument: i an int (or Boolean) in the low word, f a float's bit pattern
};

// For applyForce the caller gives 7, two vectors and 9; the helper puts a 1 after the entity and
// 1, 1, 1, 0, 1 at the end, 14 arguments in all. Caller values mostly differ from one another so
// that swapped arguments show up.
TEST_F(Helpers, EachHelperAddsItsFixedArgumentsToWhatTheCallerGives) {
    const FixedArgs cases[] = {
        {"applyForce", [] { applyForce(7, {1.5f, 2.5f, 3.5f}, {4.5f, 5.5f, 6.5f}, 9); }, NativeId::APPLY_FORCE_TO_ENTITY,
         {7, 1, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 9, 1, 1, 1, 0, 1}, "iiffffffiiiiii"},
        {"addExplosion", [] { addExplosion(1.5f, 2.5f, 3.5f, 26, 4.0f); }, NativeId::ADD_EXPLOSION,
         {1.5, 2.5, 3.5, 26, 4.0, 1, 0, 3.0, 0}, "fffifiifi"},
        {"setEntityRotation", [] { setEntityRotation(7, 10.5f, 0.0f, 65.5f); }, NativeId::SET_ENTITY_ROTATION,
         {7, 10.5, 0, 65.5, 2, 1}, "ifffii"},
        {"spawnObject", [] { spawnObject(0x1234, 1.5f, 2.5f, 3.5f); }, NativeId::CREATE_OBJECT,
         {0x1234, 1.5, 2.5, 3.5, 1, 1, 0}, "ifffiii"},
        {"spawnPed", [] { spawnPed(22, 0x1234, 1.5f, 2.5f, 3.5f, 90.0f); }, NativeId::CREATE_PED,
         {22, 0x1234, 1.5, 2.5, 3.5, 90, 1, 1}, "iiffffii"},
        {"spawnVehicle", [] { spawnVehicle(0x1234, 1.5f, 2.5f, 3.5f, 90.0f); }, NativeId::CREATE_VEHICLE,
         {0x1234, 1.5, 2.5, 3.5, 90, 1, 1, 0}, "iffffiii"},
        {"moveEntity", [] { moveEntity(7, 1.5f, 2.5f, 3.5f); }, NativeId::SET_ENTITY_COORDS_NO_OFFSET,
         {7, 1.5, 2.5, 3.5, 0, 0, 0}, "ifffiii"},
        {"offsetFromEntity", [] { offsetFromEntity(7, 1.5f, 2.5f, 3.5f); },
         NativeId::GET_OFFSET_FROM_ENTITY_IN_WORLD_COORDS, {7, 1.5, 2.5, 3.5}, "ifff"},
        {"isPlayerInVehicle", [] { isPlayerInVehicle(); }, NativeId::IS_PED_IN_ANY_VEHICLE, {0x100, 0}, "ii"},
    };
    for (const FixedArgs& c : cases) {
        SCOPED_TRACE(c.what);
        onScript(c.call);
        const auto made = host.callsOf(c.native);
        ASSERT_EQ(made.size(), 1u);
        std::vector<double> args;
        std::string kinds;
        // Values and kinds are gathered side by side because 1 and 1.0 are equal as doubles.
        // Comparing the whole lists also catches an argument too many or too few.
        for (std::size_t n = 0; n < made[0]->args.size(); ++n) {
            args.push_back(made[0]->num(n));
            kinds += made[0]->args[n].kind == ArgKind::Float ? 'f' : 'i';
        }
        EXPECT_EQ(args, c.args);
        EXPECT_EQ(kinds, c.kinds) << "the int 1 is not the float 1.0";
    }
}

TEST_F(Helpers, OffsetComesBackAsThreeFloatsAndHeadingAsOne) {
    run({"spawn object box prop_box 10 20 30 90"});
    const int box = host.world.entities.resolve("box");
    Vec3 p{};
    float heading = 0;
    onScript([&] {
        p = offsetFromEntity(box, 1.0f, 2.0f, 3.0f);
        heading = entityHeading(box);
    });
    // Heading 90 faces -x: two ahead is x - 2, one to the right is y + 1.
    EXPECT_FLOAT_EQ(p.x, 8.0f);
    // The offset turns with the entity before its position is added: 20 + 1 here, and 10 - 2 for
    // x. The float comparison leaves room for the rounding of a 90 degree turn.
    EXPECT_FLOAT_EQ(p.y, 21.0f);
    // Height is not affected by the heading: 30 + 3.
    EXPECT_FLOAT_EQ(p.z, 33.0f);
    EXPECT_FLOAT_EQ(heading, 90.0f);
}

}  // namespace
