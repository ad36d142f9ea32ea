// The trace lines the host writes: each kind of argument and result, the
// escapes of texts, floats that are not finite, and lines far longer than
// the writer's first reservation, written one by one and into one buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "core/trace.h"

namespace {

using sim::CallRecord;
using sim::Value;

Value value(ArgKind kind, std::int64_t integer, float real = 0.0f, std::string text = {}) {
    Value v;
    v.kind = kind;
    v.integer = integer;
    v.real = real;
    v.text = std::move(text);
    return v;
}

CallRecord call(NativeId id, std::vector<Value> args, ResultKind result = ResultKind::Void, std::int64_t integer = 0,
                std::vector<float> vector = {0, 0, 0}) {
    CallRecord c;
    c.frame = 7;
    c.id = id;
    c.args = std::move(args);
    c.resultKind = result;
    c.resultInteger = integer;
    for (int k = 0; k < 3; ++k) c.resultVector[k] = vector[static_cast<std::size_t>(k)];
    return c;
}

std::string json(const CallRecord& c) {
    std::ostringstream out;
    sim::writeJson(out, c);
    return out.str();
}

struct Line {
    CallRecord call;
    std::string want;
};

std::vector<Line> lines() {
    const float inf = __builtin_inff();
    return {
        {call(NativeId::GET_GAME_TIMER, {}, ResultKind::Int, -5),
         R"({"frame":7,"native":"GET_GAME_TIMER","hash":"0x9CD27B0045628463","args":[],"result":-5})"},
        {call(NativeId::ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME,
              {value(ArgKind::Text, 0, 0, "a\"b\\c\nd\re\tf\x01g\x1f\xc3\xa4~b~>")}),
         R"({"frame":7,"native":"ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME","hash":"0x6C188BE134E074AA",)"
         R"("args":["a\"b\\c\nd\re\tf\u0001g\u001f)"
         "\xc3\xa4"
         R"(~b~>"],"result":null})"},
        {call(NativeId::GET_GROUND_Z_FOR_3D_COORD,
              {value(ArgKind::Float, 0, __builtin_nanf("")), value(ArgKind::Float, 0, inf),
               value(ArgKind::Float, 0, -inf), value(ArgKind::FloatRef, 0, -1.17549435e-38f),
               value(ArgKind::Bool, 1), value(ArgKind::Bool, 0)},
              ResultKind::Bool, 1),
         R"({"frame":7,"native":"GET_GROUND_Z_FOR_3D_COORD","hash":"0xC906A7DAB05C8D2B",)"
         R"("args":["nan","inf","-inf",{"ref":-1.1754944e-38},1,0],"result":1})"},
        {call(NativeId::GET_SCREEN_RESOLUTION, {value(ArgKind::IntRef, -2147483648LL), value(ArgKind::IntRef, 720)}),
         R"({"frame":7,"native":"GET_SCREEN_RESOLUTION","hash":"0x888D57E407E63624",)"
         R"("args":[{"ref":-2147483648},{"ref":720}],"result":null})"},
        {call(NativeId::GET_TEXTURE_RESOLUTION,
              {value(ArgKind::Text, 0, 0, "CommonMenu"), value(ArgKind::Text, 0, 0, std::string(5000, '\x02'))},
              ResultKind::Vector, 0, {32.0f, 0.1f, -0.0f}),
         R"({"frame":7,"native":"GET_TEXTURE_RESOLUTION","hash":"0x35736EE65BD00C11","args":["CommonMenu",")" +
             [] {
                 std::string s;
                 for (int n = 0; n < 5000; ++n) s += "\\u0002";
                 return s;
             }() +
             R"("],"result":[32,0.1,-0]})"},
        {call(NativeId::GET_HASH_KEY, {value(ArgKind::Text, 0, 0, "")}, ResultKind::Unsigned, 4294967295LL),
         R"({"frame":7,"native":"GET_HASH_KEY","hash":"0xD24D37CC275948CC","args":[""],"result":4294967295})"},
    };
}

TEST(TraceWriter, WritesEachKindOfArgumentAndResult) {
    for (const Line& line : lines()) EXPECT_EQ(json(line.call), line.want + "\n");
}

// The host appends a frame's lines into one buffer that grows as it must.
TEST(TraceWriter, OneBufferHoldsTheSameLinesInOrder) {
    sim::TraceBuffer buffer;
    std::string want;
    for (int round = 0; round < 40; ++round)
        for (const Line& line : lines()) {
            std::vector<sim::TraceArg> args;
            for (const Value& v : line.call.args) args.push_back(sim::TraceArg{v.kind, v.integer, v.real, v.text.c_str()});
            const CallRecord& c = line.call;
            const sim::TraceResult result{c.resultKind, c.resultInteger,
                                          {c.resultVector[0], c.resultVector[1], c.resultVector[2]}};
            sim::appendJson(buffer, c.frame, c.id, args.data(), args.size(), result);
            want += line.want + "\n";
        }
    EXPECT_EQ(std::string(buffer.data(), buffer.size()), want);
    buffer.clear();
    EXPECT_EQ(buffer.size(), 0u);
}

// The buffer keeps the lines of the frame before and copies a line when the
// call is the same as the one at its place there. Frames that repeat, with
// a text changed in place (the same pointer), a float or a result changed,
// a call put in ahead of the others (each at another place now), and lines
// too long to keep, read as the table's lines written anew.
TEST(TraceWriter, AFrameLikeTheOneBeforeReadsAsWrittenAnew) {
    const std::vector<Line> table = lines();
    char label[] = "Menu Farben";
    const auto withFrame = [](std::string line, std::uint32_t frame) {
        return line.replace(0, std::string(R"({"frame":7)").size(), "{\"frame\":" + std::to_string(frame)) + "\n";
    };
    sim::TraceBuffer buffer;
    std::string want;
    for (std::uint32_t frame = 1; frame <= 8; ++frame) {
        if (frame == 4) label[10] = 'X';  // the text of the same pointer changes
        const float x = frame >= 6 ? 0.25f : 0.5f;
        const std::int64_t timer = frame >= 7 ? 99 : 5;
        std::vector<std::pair<CallRecord, std::string>> calls;
        if (frame == 5) calls.push_back({call(NativeId::GET_GAME_TIMER, {}, ResultKind::Int, 1),
                                         R"({"frame":7,"native":"GET_GAME_TIMER","hash":"0x9CD27B0045628463","args":[],"result":1})"});
        calls.push_back({call(NativeId::ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME, {value(ArgKind::Text, 0, 0, label)}),
                         R"({"frame":7,"native":"ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME","hash":"0x6C188BE134E074AA","args":[")" +
                             std::string(label) + R"("],"result":null})"});
        calls.push_back({call(NativeId::GET_GROUND_Z_FOR_3D_COORD,
                              {value(ArgKind::Float, 0, x), value(ArgKind::Float, 0, 1), value(ArgKind::Float, 0, 2),
                               value(ArgKind::FloatRef, 0, 3), value(ArgKind::Bool, 0), value(ArgKind::Bool, 0)},
                              ResultKind::Bool, timer == 5 ? 0 : 1),
                         R"({"frame":7,"native":"GET_GROUND_Z_FOR_3D_COORD","hash":"0xC906A7DAB05C8D2B","args":[)" +
                             sim::formatFloat(x) + R"(,1,2,{"ref":3},0,0],"result":)" + (timer == 5 ? "0" : "1") + "}"});
        calls.push_back({call(NativeId::GET_GAME_TIMER, {}, ResultKind::Int, timer),
                         R"({"frame":7,"native":"GET_GAME_TIMER","hash":"0x9CD27B0045628463","args":[],"result":)" +
                             std::to_string(timer) + "}"});
        for (const Line& line : table) calls.push_back({line.call, line.want});
        for (const auto& [c, line] : calls) {
            std::vector<sim::TraceArg> args;
            for (const Value& v : c.args)
                args.push_back(sim::TraceArg{v.kind, v.integer, v.real, v.kind == ArgKind::Text && v.text == label ? label : v.text.c_str()});
            const sim::TraceResult result{c.resultKind, c.resultInteger, {c.resultVector[0], c.resultVector[1], c.resultVector[2]}};
            sim::appendJson(buffer, frame, c.id, args.data(), args.size(), result);
            want += withFrame(line, frame);
        }
    }
    EXPECT_EQ(std::string(buffer.data(), buffer.size()), want);
}

// The buffer keeps the text of its last frame number and of the floats it
// wrote lately: lines of changing frames, and floats far more than it keeps
// (neighbours, signs, powers of ten, numbers whose slots collide), read the
// same as one at a time, the second round as the first.
TEST(TraceWriter, KeptTextsOfFramesAndFloatsNeverLeakIntoOtherLines) {
    std::vector<float> floats = {0.0f, -0.0f, 1.0f, -1.0f, 0.1f, 1e-45f, 3.4028235e38f, 1e20f, 123456.79f};
    for (int n = 0; n < 5000; ++n) floats.push_back(static_cast<float>(n) * 0.001f - 2.5f);
    for (int n = 0; n < 2000; ++n) {
        std::uint32_t bits = 0x3F800000u + static_cast<std::uint32_t>(n) * 1024u;
        float v;
        std::memcpy(&v, &bits, sizeof v);
        floats.push_back(v);
    }
    sim::TraceBuffer buffer;
    std::string want;
    for (int round = 0; round < 2; ++round)
        for (std::size_t n = 0; n < floats.size(); ++n) {
            const auto frame = static_cast<std::uint32_t>(n / 3 + (round == 0 ? 0 : 99990));
            const sim::TraceArg args[] = {{ArgKind::Float, 0, floats[n], ""},
                                          {ArgKind::Int, static_cast<std::int64_t>(n) - 20000, 0.0f, ""}};
            const sim::TraceResult result{ResultKind::Float, 0, {floats[floats.size() - 1 - n], 0, 0}};
            sim::appendJson(buffer, frame, NativeId::GET_GAME_TIMER, args, 2, result);
            want += "{\"frame\":" + std::to_string(frame) +
                    R"(,"native":"GET_GAME_TIMER","hash":"0x9CD27B0045628463","args":[)" + sim::formatFloat(floats[n]) +
                    "," + std::to_string(static_cast<long>(n) - 20000) +
                    "],\"result\":" + sim::formatFloat(floats[floats.size() - 1 - n]) + "}\n";
        }
    EXPECT_EQ(std::string(buffer.data(), buffer.size()), want);
}

}  // namespace
