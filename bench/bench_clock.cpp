// The demo clock against the monotonic clock (std::chrono::steady_clock) over a run of
// SECONDS (default 60), read once per 20 ms frame as the show does: the difference at
// the end, and the largest seen on the way. Usage: bench_clock [SECONDS]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "timeline/demo_clock.h"

int main(int argc, char** argv) {
    using Clock = std::chrono::steady_clock;
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    DemoClock clock;
    clock.Start();
    const auto start = Clock::now();
    const auto end = start + std::chrono::seconds(seconds);
    double worst = 0.0;
    double last = 0.0;
    unsigned frames = 0;
    for (auto next = start; next < end;) {
        next += std::chrono::milliseconds(20);
        std::this_thread::sleep_until(next);
        unsigned delta = 0;
        const double demoMs = clock.TimeAndDelta(delta);
        const double monotonicMs =
            std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        last = demoMs - monotonicMs;
        worst = std::max(worst, std::fabs(last));
        ++frames;
    }
    std::printf("run %d s, %u reads\n", seconds, frames);
    std::printf("demo clock - monotonic clock at the end: %+.3f ms\n", last);
    std::printf("largest difference on the way:           %.3f ms\n", worst);
    std::printf("drift per minute: %+.3f ms\n", last * 60.0 / seconds);
    return 0;
}
