// A long life of the simulated game with every feature on: the cost of a
// frame must not grow with what ever lived, nor the memory with the frames.
//
//   long-run [--frames N] [--chunk N] [--plugin PATH] [--scenario FILE]
//
// Plays the scenario (default bench/long_run/every_feature.txt: every
// feature of the menu switched on, then the menu closed), then N more frames
// (default 2,000,000) in chunks (default 100,000), with no trace and no call
// kept, as `menu-sim --summary` runs. Prints, for each chunk, its CPU time
// the live entities and the resident memory, then the first and last chunk's
// time, their ratio, the resident memory after the first and the last chunk,
// and the process's peak resident memory. Nothing here is a pass or a fail:
// the figures are read by people (the aim: peak under 200 MB, the last chunk
// within 1.2 times the first, the memory after the last chunk within 1 MB of
// that after the first).
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "core/host.h"
#include "scenario/scenario.h"
#include "world/summary.h"

namespace {

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The memory the process holds now (its resident set), from /proc.
double residentMegabytes() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) return 0;
    long pages = 0, resident = 0;
    const int read = std::fscanf(statm, "%ld %ld", &pages, &resident);
    std::fclose(statm);
    return read == 2 ? static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0)
                     : 0;
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports kilobytes
}

int usage() {
    std::fprintf(stderr, "usage: long-run [--frames N] [--chunk N] [--plugin PATH] [--scenario FILE]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    long long frames = 2'000'000, chunk = 100'000;
    std::string plugin = sim::Host::defaultPluginPath();
    std::string scenario = VEXLOR_LONG_RUN_SCENARIO;
    for (int n = 1; n < argc; n += 2) {
        if (n + 1 >= argc) return usage();
        const std::string name = argv[n], value = argv[n + 1];
        if (name == "--frames") frames = std::atoll(value.c_str());
        else if (name == "--chunk") chunk = std::atoll(value.c_str());
        else if (name == "--plugin") plugin = value;
        else if (name == "--scenario") scenario = value;
        else return usage();
    }
    if (frames <= 0 || chunk <= 0 || chunk > frames) return usage();

    sim::Host host;
    host.keepCalls = false;
    if (!host.load(plugin)) {
        std::fprintf(stderr, "long-run: %s\n", host.failure().c_str());
        return 1;
    }
    const sim::ScenarioError error = sim::runScenarioFile(host, scenario);
    if (!error.empty()) {
        std::fprintf(stderr, "long-run: %s:%d: %s\n", scenario.c_str(), error.line, error.message.c_str());
        return 1;
    }

    double first = 0, last = 0, firstResident = 0, lastResident = 0;
    for (long long done = 0; done < frames; done += chunk) {
        const int n = static_cast<int>(std::min(chunk, frames - done));
        const double start = cpuSeconds();
        host.runFrames(n);
        const double spent = cpuSeconds() - start;
        if (host.failed()) {
            std::fprintf(stderr, "long-run: frame %u: %s\n", host.frame(), host.failure().c_str());
            return 1;
        }
        const double resident = residentMegabytes();
        if (done == 0) {
            first = spent;
            firstResident = resident;
        }
        last = spent;
        lastResident = resident;
        const sim::Entities& es = host.world.entities;
        std::printf("frames %9lld to %9lld: %6.2f s, live: %d peds, %d vehicles, %d objects; resident %.2f MB\n",
                    done + 1, done + n, spent, es.live(sim::EntityKind::Ped), es.live(sim::EntityKind::Vehicle),
                    es.live(sim::EntityKind::Object), resident);
    }
    std::printf("native calls: %llu in %u frames\n", static_cast<unsigned long long>(host.callCountTotal()),
                host.frame());
    std::printf("first chunk %.2f s, last chunk %.2f s: ratio %.2f\n", first, last, first > 0 ? last / first : 0.0);
    std::printf("resident memory: %.2f MB after the first chunk, %.2f MB after the last: %+.2f MB\n", firstResident,
                lastResident, lastResident - firstResident);
    std::printf("deleted handles kept as %zu runs\n", host.world.handleUse.deletedRuns());
    std::printf("peak memory: %.0f MB\n", peakMegabytes());
    return 0;
}
