/*
 * Plays one scenario in a host and collects what went wrong as messages. A failure to open the
 * trace or load the plug-in returns at once, while later failures are gathered so that the picture
 * and the trace are still dealt with. The host writes its trace through a pointer to a stream that
 * lives only as long as the call, so the pointer must be cleared before returning.
 */
#include "scenario/run.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <ostream>
#include <string_view>

#include "core/host.h"
#include "scenario/output_file.h"
#include "scenario/scenario.h"

namespace sim {

namespace {

// "writing PATH failed: REASON", with the system's reason where it gave one.
std::string writeFailure(const std::string& what, const std::string& path, int error) {
    std::string message = what + " " + path + " failed";
    if (error != 0) message += std::string(": ") + std::strerror(error);
    return message;
}

// From the host's counts per native: a summary of millions of frames keeps no call.
void printSummary(const Host& host, std::ostream& out) {
    // Keyed by name, so the summary lists the natives in alphabetical order, and those never
    // called are left out.
    std::map<std::string_view, std::uint64_t> counts;
    for (std::size_t n = 0; n < NativeCount; ++n) {
        const auto id = static_cast<NativeId>(n);
        if (host.callCount(id) != 0) counts[nativeInfo(id).name] = host.callCount(id);
    }
    out << "frames: " << host.frame() << ", native calls: " << host.callCountTotal() << "\n";
    for (const auto& [name, count] : counts) out << "  " << count << "  " << name << "\n";
}

}  // namespace

std::vector<std::string> runScenarioFromOptions(Host& host, const RunOptions& options, std::ostream& out) {
    std::vector<std::string> failures;
    std::ofstream traceFile;
    host.keepCalls = false;
    if (options.tracePath == "-") {
        host.traceOut = &out;
    } else if (!options.tracePath.empty()) {
        if (std::string error = makeFolderFor(options.tracePath); !error.empty())
            return {"opening the trace " + options.tracePath + " failed: " + error};
        // Cleared so that an earlier call's error is not given as the reason; when it stays 0,
        // writeFailure leaves the reason out.
        errno = 0;
        traceFile.open(options.tracePath, std::ios::binary);
        if (!traceFile) return {writeFailure("opening the trace", options.tracePath, errno)};
        host.traceOut = &traceFile;
    }

    if (!host.load(options.pluginPath)) {
        // The trace file is destroyed on return, and the host would keep a dangling pointer to it.
        host.traceOut = nullptr;
        return {host.failure()};
    }
    const ScenarioError error = runScenarioFile(host, options.scenario);
    if (!error.empty()) {
        std::string where = options.scenario;
        if (error.line != 0) where += ":" + std::to_string(error.line);
        failures.push_back(where + ": " + error.message);
    }
    // Taken before the unload, and after a failed line too, so the picture shows where the run
    // stopped.
    if (!options.lastPicturePath.empty()) {
        const std::string pictureFailed = host.screenshot ? host.screenshot(host, options.lastPicturePath)
                                                          : std::string("this build has no renderer");
        if (!pictureFailed.empty()) failures.push_back("--screenshot-last: " + pictureFailed);
    }
    // After any failure the plug-in stays loaded here; unloading can itself fail, so the host is
    // asked again afterwards.
    if (failures.empty()) {
        host.unload();
        if (host.failed()) failures.push_back(host.failure());
    }

    // The trace is complete here: unloading calls no native.
    host.traceOut = nullptr;
    if (options.tracePath == "-") {
        out.flush();
        if (!out) failures.push_back("writing the trace to standard output failed");
    } else if (!options.tracePath.empty()) {
        errno = 0;
        // Closing writes out what is still buffered, so a full disk may show only now.
        traceFile.close();
        if (traceFile.fail()) failures.push_back(writeFailure("writing the trace", options.tracePath, errno));
    }
    if (failures.empty() && options.summary) printSummary(host, out);
    return failures;
}

}  // namespace sim
