// The plug-in's binding to the host: registration at load and unload, the
// frame loop's yield, native calls checked against the native table, and the
// colour beat.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "appearance/rainbow.h"
#include "core/host.h"
#include "core/registry.h"
#include "host/host.h"
#include "host/invoke.h"
#include "host/natives.h"
#include "support/script_probe.h"
#include "support/sim_fixture.h"

namespace {

TEST(PluginEntry, RegistersScriptAndKeyboardHandlerOnLoadAndUnregistersBothOnUnload) {
    sim::Host host;
    ASSERT_TRUE(host.load(VEXLOR_TEST_PLUGIN)) << host.failure();
    EXPECT_TRUE(host.scriptRegistered());
    EXPECT_TRUE(host.keyboardHandlerRegistered());
    EXPECT_NE(host.registeredModule(), nullptr) << "registered with its own module handle";
    EXPECT_EQ(host.hostCalls.scriptRegister, 1);
    EXPECT_EQ(host.hostCalls.keyboardRegister, 1);
    host.runFrames(3);
    host.unload();
    EXPECT_FALSE(host.scriptRegistered());
    EXPECT_FALSE(host.keyboardHandlerRegistered());
    EXPECT_EQ(host.hostCalls.scriptUnregister, 1);
    EXPECT_EQ(host.hostCalls.keyboardUnregister, 1);
    EXPECT_FALSE(host.failed()) << host.failure();
}

TEST(PluginEntry, ReloadingRunsAFreshScriptEachTime) {
    sim::Host host;
    for (int n = 0; n < 20; ++n) {
        ASSERT_TRUE(host.load(VEXLOR_TEST_PLUGIN)) << host.failure();
        host.runFrames(3);
        host.unload();
    }
    EXPECT_EQ(host.hostCalls.scriptRegister, 20);
    EXPECT_EQ(host.hostCalls.scriptUnregister, 20);
    EXPECT_FALSE(host.failed()) << host.failure();
}

class FrameLoop : public SimTest {};

TEST_F(FrameLoop, EachFrameYieldsOnceAndRefreshesTheCurrentVehicleFirst) {
    host.runFrames(4);
    // Frame 1 starts the script, which yields at once; every later frame does the frame's work.
    EXPECT_TRUE(namesInFrame(1).empty());
    for (std::uint32_t f = 2; f <= 4; ++f) {
        const auto names = namesInFrame(f);
        ASSERT_GE(names.size(), 2u) << "frame " << f;
        EXPECT_EQ(names[0], "GET_SCREEN_RESOLUTION") << "the menu frame is drawn first";
    }
    const auto vehicleQueries = host.callsOf(NativeId::GET_VEHICLE_PED_IS_IN, 3);
    ASSERT_EQ(vehicleQueries.size(), 1u);
    EXPECT_EQ(vehicleQueries[0]->num(0), host.world.entities.playerPed);
    EXPECT_EQ(vehicleQueries[0]->num(1), 0);
}

// Native calls made by test code on the script fiber, checked by the host.
class NativeCalls : public ::testing::Test {
protected:
    sim::Host host;
    void TearDown() override { probe::stop(host); }
    void callOnScript(void (*call)()) {
        probe::start(host, call);
        host.runFrame();
    }
};

TEST_F(NativeCalls, TypedWrappersPushTheTableTypesAndReadResultsBack) {
    static int width = 0, height = 0;
    static Ped ped = 0;
    callOnScript([] {
        GET_SCREEN_RESOLUTION(&width, &height);
        ped = PLAYER_PED_ID();
        SET_TIME_SCALE(0.25f);
        DISABLE_CONTROL_ACTION(-1, 2, true);
    });
    ASSERT_FALSE(host.failed()) << host.failure();
    EXPECT_EQ(width, 1920);
    EXPECT_EQ(height, 1080);
    EXPECT_EQ(ped, host.world.entities.playerPed);
    EXPECT_FLOAT_EQ(host.world.clock.timeScale, 0.25f) << "a float travels as its bit pattern";
    const auto disabled = host.callsOf(NativeId::DISABLE_CONTROL_ACTION);
    ASSERT_EQ(disabled.size(), 1u);
    EXPECT_EQ(disabled[0]->num(0), -1) << "ints travel as their low 32 bits and read back signed";
    EXPECT_EQ(disabled[0]->num(2), 1);
}

TEST_F(NativeCalls, AWrongArgumentCountFailsNamingTheNative) {
    callOnScript([] { invokeNative<void>(DRAW_RECT.hash, 0.5f, 0.5f); });
    ASSERT_TRUE(host.failed());
    EXPECT_NE(host.failure().find("DRAW_RECT called with 2 arguments; the game reads 9"), std::string::npos)
        << host.failure();
}

TEST_F(NativeCalls, AnUnknownHashFailsLoudly) {
    callOnScript([] { invokeNative<int>(0x0123456789ABCDEFull); });
    ASSERT_TRUE(host.failed());
    EXPECT_NE(host.failure().find("unknown native hash 0x0123456789ABCDEF"), std::string::npos) << host.failure();
}

// A handler takes the native's parameters as its own typed parameters, so a
// handler of the wrong kinds does not compile into the registry.
TEST(TypedHandlers, MustTakeTheNativesParameterAndResultKinds) {
    using Visible = sim::TypedHandler<NativeId::IS_ENTITY_VISIBLE>;  // bool(Entity entity)
    auto right = [](const sim::Call&, Entity) -> bool { return true; };
    auto floatParameter = [](const sim::Call&, float) -> bool { return true; };
    auto intResult = [](const sim::Call&, Entity) -> int { return 1; };
    auto parameterMissing = [](const sim::Call&) -> bool { return true; };
    static_assert(std::is_convertible_v<decltype(right), Visible>);
    static_assert(!std::is_convertible_v<decltype(floatParameter), Visible>);
    static_assert(!std::is_convertible_v<decltype(intResult), Visible>);
    static_assert(!std::is_convertible_v<decltype(parameterMissing), Visible>);
}

namespace {
// Runs call on the script of a fresh host for one frame: the frame fails with
// a message that contains message.
void expectFrameFails(void (*call)(), const char* message) {
    sim::Host fresh;
    probe::start(fresh, call);
    fresh.runFrame();
    probe::stop(fresh);
    ASSERT_TRUE(fresh.failed()) << message;
    EXPECT_NE(fresh.failure().find(message), std::string::npos) << fresh.failure();
}
}  // namespace

// A null address where the game reads a text or writes a result would crash
// the game: the call fails naming the native and the parameter.
TEST_F(NativeCalls, ANullAddressFailsNamingTheNativeAndTheParameter) {
    struct Case {
        void (*call)();
        const char* message;
    };
    const Case cases[] = {
        {[] { ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME(nullptr); },
         "ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME: text parameter 0 is a null address"},
        {[] { GET_SCREEN_RESOLUTION(nullptr, nullptr); },
         "GET_SCREEN_RESOLUTION: out-parameter 0 is a null address"},
    };
    for (const Case& c : cases) expectFrameFails(c.call, c.message);
}

// An argument is taken only between a call's nativeInit and its nativeCall,
// and at most 32 of them.
TEST(NativeCallArguments, AreRefusedOutsideACallAndBeyondThirtyTwo) {
    struct Case {
        void (*call)();
        const char* message;
    };
    const Case cases[] = {
        {[] { shvNativePush64(1); }, "nativePush64 without nativeInit"},
        {[] {
             PLAYER_PED_ID();
             shvNativePush64(1);
         },
         "nativePush64 without nativeInit"},
        {[] {
             shvNativeInit(DRAW_RECT.hash);
             for (int n = 0; n < 33; ++n) shvNativePush64(0);
         },
         "DRAW_RECT: more than 32 arguments"},
    };
    for (const Case& c : cases) expectFrameFails(c.call, c.message);
}

TEST_F(NativeCalls, TheScriptIsNeverResumedAfterAFailure) {
    static int passes = 0;
    passes = 0;
    callOnScript([] {
        ++passes;
        invokeNative<void>(PLAYER_PED_ID.hash, 1);
    });
    host.runFrames(5);
    EXPECT_EQ(passes, 1);
    EXPECT_TRUE(host.failed());
}

TEST(NativeCallsOutsideTheScript, AreAFailure) {
    sim::Host host;
    host.nativeInit(PLAYER_PED_ID.hash);
    EXPECT_TRUE(host.failed());
    EXPECT_NE(host.failure().find("outside the script"), std::string::npos);
}

std::vector<std::uint64_t> resumedAt;

[[noreturn]] void waitingScript() {
    for (;;) {
        resumedAt.push_back(sim::Host::current().gameTime());
        hostWait(40);
    }
}

TEST(ScriptWait, ResumesAtTheFirstFrameAtLeastThatMuchGameTimeLater) {
    sim::Host host;
    resumedAt.clear();
    host.frameMs = 16;
    host.scriptRegister(nullptr, &waitingScript);
    host.runFrames(10);  // frames at 0, 16, ..., 144
    host.scriptUnregister(&waitingScript);
    // 40 ms after 0 is the frame at 48; a wait always ends in a later frame.
    EXPECT_EQ(resumedAt, (std::vector<std::uint64_t>{0, 48, 96, 144}));
}

TEST_F(NativeCalls, ColourBeatMovesOnlyOnceDueAndWraps) {
    struct Case {
        std::uint32_t beat, timer, expected;
    };
    const std::vector<Case> cases = {
        {0, 1000, 2800},                     // due at load: timer + 1800
        {5000, 4999, 5000},                  // not due yet
        {5000, 5000, 6800},                  // due exactly
        {0xFFFFFF00u, 0xFFFFFFF0u, 0x6F8u},  // the sum wraps past 2^32
        {0x6F8u, 0xFFFFFFF1u, 0x6F8u},       // and that beat is not due before the timer wraps too
        {0x6F8u, 0x6F7u, 0x6F8u},
        {0x6F8u, 0x6F8u, 0xE00u},
        {0, 0x90000000u, 0x90000708u},       // the beat left at load is due whatever the timer
    };
    static std::uint32_t beatAfter = 0;
    for (const Case& c : cases) {
        colourBeat = c.beat;
        host.gameTimer = c.timer;
        probe::start(host, [] {
            advanceColourBeat();
            beatAfter = colourBeat;
        });
        host.runFrame();
        probe::stop(host);
        EXPECT_EQ(beatAfter, c.expected) << "beat " << c.beat << ", timer " << c.timer;
    }
    ASSERT_FALSE(host.failed()) << host.failure();
}

}  // namespace

namespace {

// The simulated game answers every native of the plug-in's table: a native
// added to the table without an answer would otherwise show only when some
// scenario happens to reach it.
TEST(SimulatedGame, AnswersEveryNativeOfTheTable) {
    const sim::Registry& r = sim::registry();
    std::vector<std::string> unanswered;
    for (std::size_t n = 0; n < NativeCount; ++n)
        if (r.natives[n] == nullptr) unanswered.emplace_back(NativeTable[n].name);
    EXPECT_TRUE(unanswered.empty()) << ::testing::PrintToString(unanswered);
}

}  // namespace
