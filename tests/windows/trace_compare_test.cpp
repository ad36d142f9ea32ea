// The comparison of a Linux and a Windows trace: what counts as the same
// call, and how the first difference is reported.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "trace_compare.h"

namespace {

using Lines = std::vector<std::string>;

// Most cases below are this line or `Rect` with one piece replaced, so that the piece is the only
// difference to report. In `Rect`, args[1] is 0.1175 and args[4] is the first 255.
const std::string OpenSound =
    R"({"frame":3,"native":"PLAY_SOUND_FRONTEND","hash":"0x67C540AA08E4A6F5","args":[-1,"FocusIn","HintCamSounds",0],"result":null})";
const std::string Rect =
    R"({"frame":4,"native":"DRAW_RECT","hash":"0x3A618A217E5154F0","args":[0.16,0.1175,0.21,0.085,255,0,0,255],"result":null})";

// Changes the first occurrence only. `from` must occur in `s`: otherwise `find` gives npos and
// `std::string::replace` throws, so a case whose text no longer matches the sample lines fails
// instead of comparing two equal traces.
std::string replaced(std::string s, const std::string& from, const std::string& to) {
    s.replace(s.find(from), from.size(), to);
    return s;
}

struct Case {
    const char* name;
    Lines linux, windows;
    std::vector<std::string> ignored;
    bool same;
    // Searched for anywhere in the message, for agreeing traces too, so wording outside this part
    // is left unchecked.
    const char* reportSays;  // a part of the message
};

TEST(TraceCompare, CasesReportTheFirstDifference) {
    // Number pairs fix where the tolerance applies. It needs a fraction or an exponent on at least
    // one side: 255 agrees with 255.00001 and 1e2 with 100, but 1 and 1.5 are too far apart. Two
    // plain integers must be equal, so 100000000 and 100000001 differ although their relative gap
    // is only about 1e-8. In the reports calls count from 1 and arguments from 0, and blank lines
    // are not calls.
    const Case cases[] = {
        {"identical", {OpenSound, Rect}, {OpenSound, Rect}, {}, true, "2 calls up to frame 4"},
        {"crlf and blank lines", {OpenSound + "\r", "", Rect}, {OpenSound, Rect + "\r", ""}, {}, true, "2 calls"},
        {"float in its last bits", {Rect}, {replaced(Rect, "0.1175", "0.11750001")}, {}, true, "1 floats differ"},
        {"float written as an integer", {Rect}, {replaced(Rect, "255,0,0", "255.00001,0,0")}, {}, true, "agree"},
        {"float beyond the tolerance", {OpenSound, Rect}, {OpenSound, replaced(Rect, "0.1175", "0.1185")}, {}, false,
         "call 2 (linux: frame 4 DRAW_RECT; windows: frame 4 DRAW_RECT) differs at args[1]: 0.1175 vs 0.1185"},
        {"integer off by one", {Rect}, {replaced(Rect, "255,0,0", "254,0,0")}, {}, false, "args[4]: 255 vs 254"},
        {"large integer in its low digits", {replaced(Rect, "255,0,0", "4000000000,0,0")},
         {replaced(Rect, "255,0,0", "4000000001,0,0")}, {}, false, "4000000000 vs 4000000001"},
        {"text", {OpenSound}, {replaced(OpenSound, "FocusIn", "FocusOut")}, {}, false, R"(args[1]: "FocusIn" vs "FocusOut")"},
        {"another native", {OpenSound}, {replaced(OpenSound, "PLAY_SOUND_FRONTEND", "STOP_SOUND")}, {}, false,
         "windows: frame 3 STOP_SOUND) differs at native"},
        {"another frame", {Rect}, {replaced(Rect, "\"frame\":4", "\"frame\":5")}, {}, false, "frame: 4 vs 5"},
        {"fewer arguments", {Rect}, {replaced(Rect, ",255,0,0,255]", ",255,0,0]")}, {}, false, "8 items vs 7"},
        {"windows ends early", {OpenSound, Rect}, {OpenSound}, {}, false,
         "windows ends after 1 calls; linux goes on with call 2 (frame 4 DRAW_RECT)"},
        {"linux ends early", {OpenSound}, {OpenSound, Rect}, {}, false, "linux ends after 1 calls"},
        {"a key on one side only", {OpenSound}, {replaced(OpenSound, "\"result\":null", "\"result\":null,\"address\":7")},
         {}, false, "\"address\" only in the second"},
        {"an ignored address", {replaced(OpenSound, "\"result\":null", "\"result\":null,\"address\":6")},
         {replaced(OpenSound, "\"result\":null", "\"result\":null,\"address\":7")}, {"address"}, true, "agree"},
        {"escapes in texts", {R"({"frame":1,"args":["a\"b\\c\u0001"]})"}, {R"({"frame":1,"args":["a\"b\\c\u0001"]})"}, {},
         true, "agree"},
        {"escaped text differs", {R"({"frame":1,"args":["a\"b"]})"}, {R"({"frame":1,"args":["a\\b"]})"}, {}, false,
         "args[0]"},
        {"every escape against its character", {R"({"frame":1,"args":["\"\\\/\b\f\n\r\t\u0041\u00e9\ud83d\ude00"]})"},
         {"{\"frame\":1,\"args\":[\"\\\"\\\\/\\b\\f\\n\\r\\tA\u00e9\U0001F600\"]}"}, {}, true, "agree"},
        {"an exponent makes a float", {replaced(Rect, "255,0,0", "1e2,0,0")}, {replaced(Rect, "255,0,0", "100,0,0")},
         {}, true, "agree"},
        {"integers are not within a tolerance", {replaced(Rect, "255,0,0", "100000000,0,0")},
         {replaced(Rect, "255,0,0", "100000001,0,0")}, {}, false, "100000000 vs 100000001"},
        {"integer against a fraction", {replaced(Rect, "255,0,0", "1,0,0")}, {replaced(Rect, "255,0,0", "1.5,0,0")}, {},
         false, "args[4]: 1 vs 1.5"},
        {"two empty traces", {}, {""}, {}, true, "0 calls"},
    };
    for (const Case& c : cases) {
        tracediff::Options options;
        options.ignoredKeys = c.ignored;
        const tracediff::Result r = tracediff::compareTraces(c.linux, c.windows, "linux", "windows", options);
        // Checked for the differing cases as well, since a line that failed to parse would also
        // make `same` false.
        EXPECT_FALSE(r.malformed) << c.name << ": " << r.message;
        EXPECT_EQ(r.same, c.same) << c.name << ": " << r.message;
        EXPECT_NE(r.message.find(c.reportSays), std::string::npos)
            << c.name << ": expected the report to say\n  " << c.reportSays << "\nbut it says\n  " << r.message;
    }
}

TEST(TraceCompare, MalformedLinesAreNamedNotCompared) {
    // Each second line breaks JSON or the range of its numbers in its own way: cut short, text
    // after the object, an array at the top, a trailing comma, a leading zero, an unknown escape,
    // a lone surrogate, a byte that is not UTF-8, a raw tab. The 100000 nested brackets would
    // exhaust the stack of a parser that recurses without a limit, and 1e400 and the 400 nines
    // exceed what a double can hold.
    const Lines broken[] = {
        {OpenSound, R"({"frame":4,"native":"DRAW_RECT")"},
        {OpenSound, R"({"frame":4} extra)"},
        {OpenSound, R"([1,2,3])"},
        {OpenSound, R"({"frame":4,"args":[1,]})"},
        {OpenSound, R"({"frame":"unterminated})"},
        {OpenSound, R"({"frame":-})"},
        {OpenSound, std::string(100000, '[') + std::string(100000, ']')},
        {OpenSound, R"({"frame":01})"},
        {OpenSound, R"({"frame":1.})"},
        {OpenSound, R"({"args":["\x"]})"},
        {OpenSound, R"({"args":["\ud800"]})"},
        {OpenSound, "{\"args\":[\"\xE9\"]}"},
        {OpenSound, "{\"args\":[\"a\tb\"]}"},
        {OpenSound, R"({"frame":1e400})"},
        {OpenSound, R"({"args":[-1e400]})"},
        {OpenSound, "{\"frame\":" + std::string(400, '9') + "}"},
    };
    for (const Lines& lines : broken) {
        // The linux side is well formed and the first windows line equals its counterpart, so the
        // message can only be about the second windows line.
        const tracediff::Result r = tracediff::compareTraces({OpenSound, Rect}, lines, "linux", "windows");
        EXPECT_TRUE(r.malformed) << lines[1];
        EXPECT_FALSE(r.same) << lines[1];
        EXPECT_NE(r.message.find("windows line 2"), std::string::npos) << r.message;
    }
}

}  // namespace
