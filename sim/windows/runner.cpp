// asi-runner: plays the game's ASI loader under Windows (or Wine). It loads
// the stand-in ScriptHookV.dll, binds it to the simulated host linked into
// this program, loads the plug-in with LoadLibrary, so that the Windows
// loader resolves its imports and calls its DllMain, and then runs frames
// on Win32 fibers as menu-sim does on Linux.
//
//   asi-runner SCENARIO [--trace FILE|-] [--summary]   a scenario, as menu-sim runs it
//   asi-runner --reload N                              unload and reload the plug-in N times
//   asi-runner --detach-unregistered                   detach after a refused registration
//   common options: --plugin PATH (VexlorV1.asi), --host PATH (ScriptHookV.dll beside this program)
//
// The last line printed is "asi-runner: ok" or "asi-runner: failed: WHY", so
// that a caller can tell a finished run from a crash even where the exit
// status is unreliable. Exit status: 0 ok, 1 failed, 2 bad usage, 3 crash.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/exports.h"
#include "core/host.h"
#include "core/registry.h"
#include "scenario/command_line.h"
#include "scenario/parse.h"
#include "scenario/run.h"
#include "scenario/scenario.h"
#include "stand_in.h"

namespace {

// --- The host functions the stand-in forwards to -------------------------

struct RunnerState {
    bool refuseRegistration = false;  // a host that turns the plug-in away
    standin::CallCounts* standInCounts = nullptr;
} runner;

void hostScriptRegister(void* module, standin::ScriptMainFn main) {
    if (runner.refuseRegistration) return;
    shvScriptRegister(module, main);
}

void hostKeyboardHandlerRegister(standin::KeyboardHandlerFn handler) {
    if (runner.refuseRegistration) return;
    shvKeyboardHandlerRegister(handler);
}

// Every host function straight to the simulated host, except the two
// registrations, which a refusing host turns away.
standin::HostFunctions hostFunctionTable() {
    standin::HostFunctions table = {
#define RUNNER_FORWARD(Name, method, Result, Params, Args, decorated) shv##Name,
        VEXLOR_HOST_FUNCTIONS(RUNNER_FORWARD)
#undef RUNNER_FORWARD
    };
    table.scriptRegister = hostScriptRegister;
    table.keyboardHandlerRegister = hostKeyboardHandlerRegister;
    return table;
}
const standin::HostFunctions HostFunctionTable = hostFunctionTable();

// --- Results and crashes ---------------------------------------------------

int finish(bool ok, const std::string& why = {}) {
    std::cout.flush();
    if (ok) {
        std::printf("asi-runner: ok\n");
    } else {
        std::printf("asi-runner: failed: %s\n", why.c_str());
    }
    std::fflush(stdout);
    return ok ? 0 : 1;
}

// Names the module a crash happened in, so a report points at the plug-in
// or at the host.
LONG WINAPI reportCrash(EXCEPTION_POINTERS* info) {
    const auto address = reinterpret_cast<std::uintptr_t>(info->ExceptionRecord->ExceptionAddress);
    char where[MAX_PATH] = "?";
    HMODULE module = nullptr;
    std::uintptr_t offset = address;
    if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCSTR>(address), &module)) {
        GetModuleFileNameA(module, where, sizeof where);
        offset = address - reinterpret_cast<std::uintptr_t>(module);
    }
    std::fflush(stdout);
    std::printf("asi-runner: crashed: exception 0x%08lX in %s+0x%llx\n",
                static_cast<unsigned long>(info->ExceptionRecord->ExceptionCode), where,
                static_cast<unsigned long long>(offset));
    std::fflush(stdout);
    // Nothing more of the crashed process may run, not even the detach of its DLLs.
    TerminateProcess(GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
}

std::string baseName(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string besideThisProgram(const char* file) {
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, sizeof self);
    std::string dir = self;
    const std::size_t slash = dir.find_last_of("/\\");
    dir = slash == std::string::npos ? std::string() : dir.substr(0, slash + 1);
    return dir + file;
}

// --- The stand-in host DLL -------------------------------------------------

// Loads the stand-in before the plug-in: a module already loaded under the
// name ScriptHookV.dll satisfies the plug-in's import of that name.
bool loadStandIn(const std::string& path, std::string& error) {
    std::string windowsPath = path;
    for (char& ch : windowsPath)
        if (ch == '/') ch = '\\';
    HMODULE standIn = LoadLibraryA(windowsPath.c_str());
    if (standIn == nullptr) {
        error = "cannot load the stand-in host " + path + " (error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    if (baseName(windowsPath) != "ScriptHookV.dll") {
        error = "the stand-in host must be named ScriptHookV.dll, the name the plug-in imports";
        return false;
    }
    auto bind = reinterpret_cast<standin::BindFn>(
        reinterpret_cast<void*>(GetProcAddress(standIn, standin::BindExportName)));
    if (bind == nullptr) {
        error = path + " is not the stand-in host: it has no " + standin::BindExportName;
        return false;
    }
    runner.standInCounts = bind(&HostFunctionTable);
    return true;
}

// --- Scenario --------------------------------------------------------------

struct Options : sim::RunOptions {
    std::string hostPath;
    int reloadCycles = 0;
    bool detachUnregistered = false;
};

int runScenarioMode(sim::Host& host, const Options& options) {
    const sim::RunOptions& run = options;
    std::string why;
    for (const std::string& failure : sim::runScenarioFromOptions(host, run, std::cout))
        why += (why.empty() ? "" : "; ") + failure;
    return finish(why.empty(), why);
}

// --- Unload and reload -----------------------------------------------------

// One visit of the plug-in between a load and an unload: open the menu with
// the keypad, move, wait past the key timeouts, go back.
const char* const CycleLines[] = {
    "key down VK_NUMPAD4", "key down VK_NUMPAD6", "frames 2", "key up VK_NUMPAD4", "key up VK_NUMPAD6", "frames 3",
    "key tap VK_NUMPAD2",  "frames 2",            "wait 200", "key tap VK_NUMPAD5", "frames 3",           "key tap VK_NUMPAD0",
    "frames 2",            "key tap VK_NUMPAD0",  "frames 2",
};

struct Checker {
    std::string failure;
    bool check(bool ok, const std::string& what) {
        if (!ok && failure.empty()) failure = what;
        return ok;
    }
};

// The calls of one visit, each with its frame counted from the visit's start.
std::vector<std::string> visitCalls(sim::Host& host, std::uint32_t firstFrame, Checker& checker) {
    host.calls.clear();
    for (const char* line : CycleLines) {
        const std::string error = sim::runScenarioLine(host, line);
        if (!checker.check(error.empty() && !host.failed(), std::string(line) + ": " + error + host.failure()))
            return {};
    }
    std::vector<std::string> lines;
    std::vector<bool> frameHasCall(host.frame() - firstFrame + 1, false);
    for (sim::CallRecord rec : host.calls) {
        rec.frame -= firstFrame;
        frameHasCall[rec.frame] = true;
        std::ostringstream json;
        sim::writeJson(json, rec);
        lines.push_back(json.str());
    }
    // The visit's first frame starts the script, which yields at once.
    for (std::size_t frame = 1; frame < frameHasCall.size(); ++frame)
        checker.check(frameHasCall[frame], "the script did not run in frame " + std::to_string(frame) + " of a visit");
    return lines;
}

// Checks that nothing of an unloaded plug-in is left in the host or the process.
void checkUnloaded(sim::Host& host, const std::string& module, long visits, Checker& checker) {
    const standin::CallCounts& counts = *runner.standInCounts;
    checker.check(!host.scriptRegistered(), "the script is still registered after the unload");
    checker.check(!host.keyboardHandlerRegistered(), "the keyboard handler is still registered after the unload");
    checker.check(counts.scriptUnregister == visits && counts.keyboardHandlerUnregister == visits,
                  "DllMain's detach did not unregister both entry points through ScriptHookV.dll");
    checker.check(GetModuleHandleA(module.c_str()) == nullptr, module + " is still in the process after FreeLibrary");
    // A key and a frame with nothing loaded must reach no plug-in code.
    const std::size_t before = host.calls.size();
    host.keyDown(VK_NUMPAD5);
    host.runFrame();
    checker.check(host.calls.size() == before && !host.failed(), "a frame after the unload reached the plug-in");
}

// Private address space of the process, reserved or committed. A fiber
// stack the host failed to delete stays reserved, so leaks show here; Wine
// reports no figures through GetProcessMemoryInfo, but it does through
// VirtualQuery.
std::uint64_t privateMemory() {
    std::uint64_t total = 0;
    MEMORY_BASIC_INFORMATION region;
    const char* at = nullptr;
    while (VirtualQuery(at, &region, sizeof region) == sizeof region) {
        if (region.State != MEM_FREE && region.Type == MEM_PRIVATE) total += region.RegionSize;
        const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
        if (next <= at) break;
        at = next;
    }
    return total;
}

// A leaked fiber stack alone is a megabyte a visit.
constexpr std::uint64_t AllowedGrowth = 16u << 20;

int runReloadMode(sim::Host& host, const Options& options) {
    Checker checker;
    const std::string module = baseName(options.pluginPath);
    const standin::CallCounts& counts = *runner.standInCounts;
    std::vector<std::string> firstVisit;
    std::uint64_t afterFirstVisit = 0;
    for (long visit = 1; visit <= options.reloadCycles + 1 && checker.failure.empty(); ++visit) {
        // Each visit meets a fresh game at the same clock, so that it must make
        // exactly the calls of the first visit, results included: the plug-in
        // starts from its load-time state every time.
        host.world = sim::World{};
        host.tickCount = sim::Host::StartTickCount;
        host.gameTimer = 0;
        if (!host.load(options.pluginPath)) return finish(false, host.failure());
        checker.check(host.scriptRegistered() && host.keyboardHandlerRegistered() && counts.scriptRegister == visit &&
                          counts.keyboardHandlerRegister == visit,
                      "DllMain's attach did not register both entry points through ScriptHookV.dll");
        const std::vector<std::string> calls = visitCalls(host, host.frame() + 1, checker);
        if (visit == 1) {
            firstVisit = calls;
            checker.check(!calls.empty(), "the first visit made no native call");
        } else if (calls != firstVisit) {
            std::size_t n = 0;
            while (n < calls.size() && n < firstVisit.size() && calls[n] == firstVisit[n]) ++n;
            checker.check(false, "visit " + std::to_string(visit) + " differs from the first at call " +
                                     std::to_string(n + 1) + ": " +
                                     (n < calls.size() ? calls[n] : std::string("(no call)\n")) + "  first visit: " +
                                     (n < firstVisit.size() ? firstVisit[n] : std::string("(no call)")));
        }
        host.unload();
        checkUnloaded(host, module, visit, checker);
        if (visit == 1) afterFirstVisit = privateMemory();
    }
    const std::uint64_t afterLastVisit = privateMemory();
    const std::int64_t growth = static_cast<std::int64_t>(afterLastVisit - afterFirstVisit);
    checker.check(afterLastVisit <= afterFirstVisit + AllowedGrowth,
                  "the process grew by " + std::to_string(growth >> 10) + " KiB of private memory over the visits");
    if (!checker.failure.empty()) return finish(false, checker.failure);
    std::cout << "loaded, ran and unloaded the plug-in " << options.reloadCycles + 1 << " times; " << firstVisit.size()
              << " native calls in each visit; private memory after the first visit " << (afterFirstVisit >> 10)
              << " KiB, after the last " << (afterLastVisit >> 10) << " KiB\n";
    return finish(true);
}

// --- Detach with nothing registered ----------------------------------------

int runDetachUnregisteredMode(sim::Host& host, const Options& options) {
    Checker checker;
    const standin::CallCounts& counts = *runner.standInCounts;
    const std::string module = baseName(options.pluginPath);

    runner.refuseRegistration = true;
    if (!host.load(options.pluginPath)) return finish(false, host.failure());
    checker.check(counts.scriptRegister == 1 && counts.keyboardHandlerRegister == 1,
                  "DllMain's attach did not reach ScriptHookV.dll");
    checker.check(!host.scriptRegistered() && !host.keyboardHandlerRegistered(), "the refusing host registered");
    for (const char* line : {"key down VK_NUMPAD4", "key down VK_NUMPAD6", "frames 5"}) sim::runScenarioLine(host, line);
    checker.check(host.calls.empty(), "an unregistered plug-in ran");
    host.unload();
    checker.check(!host.failed(), "the detach of an unregistered plug-in failed the host: " + host.failure());
    checkUnloaded(host, module, 1, checker);

    // The host is as before: the next load registers and runs normally.
    runner.refuseRegistration = false;
    if (!host.load(options.pluginPath)) return finish(false, host.failure());
    checker.check(host.scriptRegistered() && host.keyboardHandlerRegistered(), "a later load did not register");
    const std::vector<std::string> calls = visitCalls(host, host.frame() + 1, checker);
    checker.check(!calls.empty(), "a later load did not run");
    host.unload();
    checkUnloaded(host, module, 2, checker);
    if (!checker.failure.empty()) return finish(false, checker.failure);
    std::cout << "a detach with nothing registered left the host consistent; the next load ran " << calls.size()
              << " native calls\n";
    return finish(true);
}

void usage() {
    std::fprintf(stderr,
                 "usage: asi-runner SCENARIO [--trace FILE|-] [--summary] [--plugin PATH] [--host PATH]\n"
                 "       asi-runner --reload N [--plugin PATH] [--host PATH]\n"
                 "       asi-runner --detach-unregistered [--plugin PATH] [--host PATH]\n");
}

// Bad usage: what was wrong, then the usage lines; exit status 2.
int badUsage(const std::string& why) {
    std::fprintf(stderr, "asi-runner: %s\n", why.c_str());
    usage();
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Unbuffered, so that whatever was printed survives a crash.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::cout.setf(std::ios::unitbuf);
    SetUnhandledExceptionFilter(reportCrash);

    Options options;
    options.pluginPath = sim::Host::defaultPluginPath();
    options.hostPath = besideThisProgram("ScriptHookV.dll");
    std::vector<sim::CommandOption> known = sim::runOptions(options, {"--trace", "--plugin", "--summary"});
    known.push_back(sim::valueOption("--host", "PATH", options.hostPath));
    known.push_back({"--reload", "N", [&](const std::string& v) {
                         long long cycles = 0;
                         if (!sim::parseInt(v, cycles) || cycles < 1 || cycles > 100000)
                             return std::string("--reload needs a count from 1 to 100000");
                         options.reloadCycles = static_cast<int>(cycles);
                         return std::string();
                     }});
    known.push_back(sim::switchOption("--detach-unregistered", options.detachUnregistered));
    sim::CommandLine line;
    if (const std::string error = sim::parseCommandLine(argc, argv, known, line); !error.empty()) return badUsage(error);
    if (line.help) {
        usage();
        return 0;
    }
    if (line.version) return badUsage("unknown option '--version'");
    if (const std::string error = sim::takeScenario(line, options, true); !error.empty()) return badUsage(error);
    const int modes = !options.scenario.empty() + (options.reloadCycles > 0) + options.detachUnregistered;
    if (modes != 1) return badUsage("give one of a scenario, --reload N or --detach-unregistered");

    std::string error;
    if (!loadStandIn(options.hostPath, error)) return finish(false, error);
    sim::Host host;
    host.report = &std::cout;
    if (options.reloadCycles > 0) return runReloadMode(host, options);
    if (options.detachUnregistered) return runDetachUnregisteredMode(host, options);
    return runScenarioMode(host, options);
}
