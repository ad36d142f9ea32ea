// A small libFuzzer target for the fuzz script's test: a few branches for
// the fuzzer to find (so it writes new inputs) and a crash behind "CR!",
// which libFuzzer's comparison tracing finds within seconds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    if (data[0] == 'C' && data[1] == 'R' && data[2] == '!' && std::getenv("TINY_FUZZ_CRASH") != nullptr) std::abort();
    int depth = 0;
    for (std::size_t n = 0; n < size && n < 8; ++n)
        if (data[n] > 'a' + static_cast<int>(n)) ++depth;
    return depth > 100 ? 1 : 0;
}
