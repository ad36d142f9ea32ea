// The plug-in's pure units against formulas of their own: the key table
// (isKeyDown and isKeyJustUp over any messages, tick counts and frames of
// the script, the wrap included), joining texts, reading a typed number, and what break rows and
// page requests do to the cursor and the page stack. Each input is a sequence of operations; after
// each one the unit's answer and state must be what the formula gives.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/host.h"
#include "fuzz_input.h"
#include "run_totals.h"
#include "host/host.h"
#include "input/keyboard.h"
#include "menu/menu_state.h"
#include "menu/navigation.h"
#include "support/script_probe.h"
#include "text/messages.h"

namespace {

[[noreturn]] void fault(const std::string& what) {
    std::fprintf(stderr, "units_fuzz: %s\n", what.c_str());
    std::abort();
}

void expect(bool ok, const std::string& what) {
    if (!ok) fault(what);
}

// --- The key table ---------------------------------------------------------

// What the table should hold for a key: the last message and the script's
// frame it came in, or nothing.
struct KeyModel {
    bool heard = false;
    std::uint32_t time = 0;
    bool up = false;
    std::uint32_t frame = 0;
};
KeyModel keys[KeyCount];

bool modelDown(const KeyModel& k, std::uint32_t now) { return k.heard && k.time != 0 && now - k.time < 5000 && !k.up; }
// Within 100 ms, or in the frame it came in or the next (for frames of up to 2^21 ms).
bool modelJustUp(const KeyModel& k, std::uint32_t now) {
    const bool sinceThePreviousFrame = scriptFrames.load() - k.frame <= 1 && now - k.time < (1u << 21);
    return k.heard && k.up && (now - k.time < 100 || sinceThePreviousFrame);
}

void keyOperation(fuzz::Input& in, sim::Host& host) {
    switch (in.byte() % 5) {
        case 0: {  // a message, of any code
            const std::uint32_t code = in.flag() ? in.u32() : in.byte();
            const std::uint8_t flags = in.byte();
            onKeyboardMessage(code, 1, 0, 0, flags & 1, (flags >> 1) & 1, (flags >> 2) & 1);
            if (code < KeyCount)
                keys[code] = KeyModel{true, host.tickCount, ((flags >> 2) & 1) != 0, scriptFrames.load()};
            break;
        }
        case 1: {  // time passes, or the tick count is anywhere
            if (in.flag()) host.tickCount += in.u16();
            else host.tickCount = in.flag() ? 0xFFFFFFFFu - in.u16() : in.u32();
            break;
        }
        case 2: {
            const std::uint32_t code = in.byte() % KeyCount;
            expect(isKeyDown(code) == modelDown(keys[code], host.tickCount),
                   "isKeyDown(" + std::to_string(code) + ") at tick " + std::to_string(host.tickCount));
            break;
        }
        case 3: {
            const std::uint32_t code = in.byte() % KeyCount;
            const bool expected = modelJustUp(keys[code], host.tickCount);
            expect(isKeyJustUp(code) == expected,
                   "isKeyJustUp(" + std::to_string(code) + ") at tick " + std::to_string(host.tickCount));
            if (expected) keys[code] = KeyModel{};
            break;
        }
        case 4: {  // the script resumes: one to four frames begin
            for (int n = in.byte() % 4; n >= 0; --n) beginScriptFrame();
            break;
        }
    }
}

// --- Texts -------------------------------------------------------------------

std::string textOf(fuzz::Input& in) {
    std::string s(in.byte() % 80, ' ');
    for (char& ch : s) ch = static_cast<char>(1 + in.byte() % 255);
    return s;
}

void textOperation(fuzz::Input& in, sim::Host& host) {
    if (in.flag()) {
        // Either part may be the scratch text of the last join.
        const std::string a = textOf(in), b = textOf(in);
        const char* last = joinText("", "");
        const int alias = static_cast<int>(in.pick(3));
        if (alias == 1) joinText(a.c_str(), "");
        if (alias == 2) joinText(b.c_str(), "");
        const std::string expected = (a + b).substr(0, ScratchTextSize - 1);
        const char* joined = joinText(alias == 1 ? last : a.c_str(), alias == 2 ? last : b.c_str());
        expect(joined == last && expected == joined, "joinText of " + std::to_string(a.size()) + " and " +
                                                          std::to_string(b.size()) + " characters");
        return;
    }
    // A typed number, under either answer of the game: what the game wrote,
    // as its magnitude; 0 when it wrote nothing, -999 or -2147483648 (the
    // value no entry can type, which the plug-in sets before the call).
    const bool documented = in.flag();
    host.world.strings.stringToInt =
        documented ? sim::Strings::StringToInt::TrueOnSuccess : sim::Strings::StringToInt::ZeroOnSuccess;
    std::string typed = textOf(in);
    if (in.flag()) {
        typed = std::to_string(static_cast<long long>(static_cast<std::int32_t>(in.u32())) * (in.flag() ? 1 : 3));
        if (in.flag()) typed = "+" + typed;
    }
    long long n = -2147483648ll;  // nothing written
    if (documented) {
        // strtol in a 32-bit long; the empty text and one past 63 characters are refused with -999.
        if (typed.empty() || typed.size() > 63) n = -999;
        else n = std::clamp(std::strtoll(typed.c_str(), nullptr, 10), -2147483648ll, 2147483647ll);
    } else {
        // An optional sign and digits that fit 32 bits, else nothing written.
        const bool negative = typed[0] == '-';
        const std::size_t first = (typed[0] == '+' || negative) ? 1 : 0;
        bool valid = typed.size() > first;
        long long magnitude = 0;  // saturates well past the 32-bit range
        for (std::size_t i = first; valid && i < typed.size(); ++i) {
            valid = typed[i] >= '0' && typed[i] <= '9';
            magnitude = std::min(magnitude * 10 + (typed[i] - '0'), 10'000'000'000ll);
        }
        const long long read = negative ? -magnitude : magnitude;
        if (valid && read >= -2147483648ll && read <= 2147483647ll) n = read;
    }
    const long long expected = n == -2147483648ll || n == -999 ? 0 : std::llabs(n);
    expect(parseTypedInt(typed.c_str()) == expected, "parseTypedInt(\"" + typed + "\")");
    expect(parseTypedInt(cancelledText) == 0, "parseTypedInt(cancelledText)");
}

// --- Navigation --------------------------------------------------------------

// The moves of the cursor itself are file-local to navigation.cpp (the
// plug-in target drives them through keys); what a break row and a page
// request do to the cursor and the stack is public.
void navigationOperation(fuzz::Input& in) {
    const MenuState before = menuState;
    const PageStack stackBefore = pageStack;
    auto option = [](int v) { return static_cast<std::uint16_t>(v); };
    switch (in.byte() % 3) {
        case 0: {
            skipBreakRow();
            int step = 0;
            if (before.lastMove == LastMove::Up || before.lastMove == LastMove::WrappedToLast) step = -1;
            if (before.lastMove == LastMove::Down || before.lastMove == LastMove::WrappedToFirst) step = 1;
            expect(menuState.currentOption == option(before.currentOption + step), "skipBreakRow");
            break;
        }
        case 1: {  // a row asks for a page, any number
            menuState.pendingPage = static_cast<std::int32_t>(in.u32());
            if (menuState.pendingPage == 0) menuState.pendingPage = 1;
            const std::int32_t pending = menuState.pendingPage;
            enterPage();
            if (stackBefore.depth >= PageStackSize - 1) {
                expect(menuState.currentPage == before.currentPage && pageStack.depth == stackBefore.depth,
                       "enterPage on a full stack");
            } else {
                const int d = stackBefore.depth + 1;
                expect(pageStack.depth == d && pageStack.savedPage[d] == static_cast<int>(before.currentPage) &&
                           pageStack.savedOption[d] == before.currentOption &&
                           menuState.currentPage == static_cast<PageNumber>(pending) &&
                           menuState.currentOption == 1 && menuState.optionCounter == 0,
                       "enterPage");
            }
            expect(menuState.pendingPage == 0, "enterPage leaves no request");
            break;
        }
        default:  // where the cursor was left and how it last moved
            menuState.currentOption = in.u16();
            menuState.lastMove = static_cast<LastMove>(in.byte() % 5);
            if (in.flag()) pageStack.depth = static_cast<std::int16_t>(in.byte() % PageStackSize);
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    sim::Host host;
    for (KeyState& k : KeyStateTable) k.word = 0;
    for (KeyModel& k : keys) k = KeyModel{};
    menuState = MenuState{};
    pageStack = PageStack{};
    menuState.currentPage = FirstPage;
    menuState.currentOption = 1;
    host.tickCount = in.u32();
    // The units that call natives (sounds, STRING_TO_INT) run on the script, as in the plug-in.
    probe::start(host, [&] {
        for (int n = 0; n < 4096 && !in.empty(); ++n) {
            switch (in.byte() % 3) {
                case 0: keyOperation(in, host); break;
                case 1: textOperation(in, host); break;
                default: navigationOperation(in); break;
            }
        }
    });
    host.runFrame();
    probe::stop(host);
    if (host.failed()) fault("the run ended: " + host.failure());
    fuzz::countInput("units_fuzz", host);
    return 0;
}
