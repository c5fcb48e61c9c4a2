// How closely the music as heard follows the show clock: the player runs under SDL's
// dummy sound driver for a while and the difference between the two is sampled every
// 2 ms. Optionally the device's callback stalls once, and busy threads keep the cores
// occupied as the software renderer does.
//
// usage: bench_music_sync [MUSIC [SECONDS [STALL_AT_SECONDS [BUSY_THREADS]]]]
//   MUSIC defaults to build/show/DATA/vexo.xm; a STALL_AT_SECONDS below 0 means none.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "resources/music_player.h"

namespace {

constexpr int kStallMs = 300;

int64_t SteadyNanoseconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
}

std::atomic<int64_t> startNs{0};
std::atomic<int> pendingStallMs{0};

// Read inside the device's callback: a pending stall holds the callback up there.
double ClockNow() {
    const int stall = pendingStallMs.exchange(0);
    if (stall > 0) std::this_thread::sleep_for(std::chrono::milliseconds(stall));
    return static_cast<double>(SteadyNanoseconds() - startNs.load()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string music = argc > 1 ? argv[1] : VEXO_BENCH_MUSIC;
    const double seconds = argc > 2 ? std::atof(argv[2]) : 60.0;
    const double stallAt = argc > 3 ? std::atof(argv[3]) : -1.0;
    const int busyThreads = argc > 4 ? std::atoi(argv[4]) : 0;
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    std::atomic<bool> busy{true};
    std::vector<std::thread> load;
    for (int i = 0; i < busyThreads; ++i) {
        load.emplace_back([&busy] {
            volatile double sink = 0;
            while (busy.load(std::memory_order_relaxed)) sink = sink + std::sqrt(sink + 1.0);
        });
    }

    MusicPlayer player;
    unsigned capabilities = 0;
    bool playing = false;
    if (!player.LoadMusic(music, true, capabilities)) {
        std::fprintf(stderr, "bench_music_sync: cannot play %s\n", music.c_str());
        return 1;
    }
    startNs = SteadyNanoseconds();
    player.StartMusic(capabilities, playing, ClockNow);
    bool stalled = stallAt < 0;
    std::vector<double> settled;  // |heard - clock| from 0.5 s on
    double worstSettled = 0;
    double worstRecovered = 0;  // from a second after the stall on
    double worstAtMs = 0;
    long samples = 0;
    for (double now = ClockNow(); now < seconds * 1000; now = ClockNow()) {
        if (!stalled && now >= stallAt * 1000) {
            pendingStallMs = kStallMs;
            stalled = true;
        }
        const double difference = std::abs(player.HeardMs(now).value_or(now) - now);
        if (now >= 500) settled.push_back(difference);
        if (now >= 500 && difference > worstSettled) {
            worstSettled = difference;
            worstAtMs = now;
        }
        if (stallAt >= 0 && now >= stallAt * 1000 + 1000) {
            worstRecovered = std::max(worstRecovered, difference);
        }
        ++samples;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    player.StopMusic(playing);
    busy = false;
    for (std::thread& t : load) t.join();

    std::printf("music %s, %.0f s, %d busy threads, %s\n", music.c_str(), seconds, busyThreads,
                stallAt < 0 ? "no stall" : "one 300 ms callback stall");
    std::printf("samples: %ld\n", samples);
    std::sort(settled.begin(), settled.end());
    const auto percentile = [&settled](double p) {
        return settled.empty() ? 0.0 : settled[static_cast<size_t>(p * (settled.size() - 1))];
    };
    const auto over =
        std::count_if(settled.begin(), settled.end(), [](double d) { return d > 20; });
    std::printf(
        "|heard - clock| from 0.5 s: median %.1f ms, 99th percentile %.1f ms, over 20 ms in %.2f%% "
        "of samples\n",
        percentile(0.5), percentile(0.99), 100.0 * over / std::max<size_t>(1, settled.size()));
    std::printf("worst |heard - clock| from 0.5 s: %.1f ms (at %.0f ms)\n", worstSettled,
                worstAtMs);
    if (stallAt >= 0) {
        std::printf("worst |heard - clock| from 1 s after the stall: %.1f ms\n", worstRecovered);
    }
    return 0;
}
