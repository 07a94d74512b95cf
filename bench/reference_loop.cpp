// A fixed amount of CPU-bound work for bench/bot_rate.sh: the bot's presses per CPU second
// vary with the machine's load (shared caches, frequency), and this loop, run beside the
// bot in the same rounds, varies with it, so their quotient means the same on a busy
// machine. Prints the CPU seconds the work took.
#include <time.h>
#include <cstdint>
#include <cstdio>

int main() {
    // An integer hash in registers, about half a second: no memory traffic, so what it
    // feels of the machine is the core's share and clock, as the bot's frames do.
    constexpr std::uint64_t kSteps = 400'000'000;
    timespec start{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &start);
    std::uint64_t state = 0x9e3779b97f4a7c15ull;
    std::uint64_t sum = 0;
    for (std::uint64_t step = 0; step < kSteps; ++step) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        sum += state * 0xff51afd7ed558ccdull >> 32;
    }
    timespec end{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &end);
    const double seconds =
        static_cast<double>(end.tv_sec - start.tv_sec) + (end.tv_nsec - start.tv_nsec) / 1e9;
    std::printf("%.3f\n", seconds);
    std::fprintf(stderr, "reference_loop: checksum %llu\n", static_cast<unsigned long long>(sum));
    return 0;
}
