// Start-up to the first frame (--no-dialog --no-sound: window, script, textures,
// scenes, programs, part set-up, then one frame rendered and presented), against the
// floor of the libraries alone: minizip inflating the texture archive once plus
// libjpeg-turbo decoding the pictures the script names. Each start-up runs in a fresh
// process (this program started again with --once); the best of three is reported.
// Usage: bench_startup [SHOW_DIR] [WxH] (default: the generated show, 640x480). Needs
// an X display.
#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/command_line.h"
#include "app/demo_system.h"
#include "app/frame_loop.h"
#include "app/startup.h"
#include "platform/message_box.h"
#include "platform/render_window.h"
#include "texture_floor.h"

namespace {

constexpr int kStarts = 3;
constexpr int kFloorRounds = 5;

struct StartupTimes {
    double startUpMs = -1;     // StartUp alone
    double firstFrameMs = -1;  // StartUp plus the first frame, presented and finished
};

// One start-up in this process; prints "startup_ms X first_frame_ms Y".
int StartOnce(int width, int height) {
    const auto start = bench::Clock::now();
    CommandLineOptions options;
    options.noDialog = true;
    options.batch = true;
    options.settings.width = width;
    options.settings.height = height;
    options.settings.soundEnabled = false;
    SetBatchMode(true);
    StartupSettings chosen;
    if (StartUp(demoSystem, options, chosen) != StartupOutcome::Play) return 1;
    const double startUp = bench::Seconds(start);
    RenderFrame(demoSystem);
    Present();
    glFinish();
    const double firstFrame = bench::Seconds(start);
    ShutDown(demoSystem);
    std::printf("startup_ms %.3f first_frame_ms %.3f\n", startUp * 1e3, firstFrame * 1e3);
    return 0;
}

StartupTimes BestOfChildren(const char* self, const std::string& mode) {
    StartupTimes best;
    for (int i = 0; i < kStarts; ++i) {
        const std::string command = std::string("'") + self + "' --once . " + mode;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) continue;
        StartupTimes run;
        if (std::fscanf(pipe, "startup_ms %lf first_frame_ms %lf", &run.startUpMs,
                        &run.firstFrameMs) != 2) {
            run = {};
        }
        pclose(pipe);
        if (run.firstFrameMs < 0) continue;
        if (best.firstFrameMs < 0 || run.firstFrameMs < best.firstFrameMs) best = run;
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    const bool once = argc > 1 && std::strcmp(argv[1], "--once") == 0;
    const int first = once ? 2 : 1;
    const std::filesystem::path show =
        argc > first ? std::filesystem::path(argv[first])
                     : std::filesystem::absolute(argv[0]).parent_path().parent_path() / "show";
    const std::string mode = argc > first + 1 ? argv[first + 1] : "640x480";
    int width = 0, height = 0;
    if (std::sscanf(mode.c_str(), "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
        std::fprintf(stderr, "bench_startup: bad mode %s\n", mode.c_str());
        return 1;
    }
    const std::string self = std::filesystem::absolute(argv[0]).string();
    std::error_code error;
    std::filesystem::current_path(show, error);
    if (error) {
        std::fprintf(stderr, "bench_startup: cannot change to %s\n", show.c_str());
        return 1;
    }
    if (once) return StartOnce(width, height);

    const StartupTimes times = BestOfChildren(self.c_str(), mode);
    if (times.firstFrameMs < 0) {
        std::fprintf(stderr, "bench_startup: the show did not start (is DISPLAY set?)\n");
        return 1;
    }
    bench::JpegNameCollector names;
    std::string music;
    ParseScript(names, music);
    const bench::TextureFloor floor = bench::MeasureTextureFloor(names.names, kFloorRounds);

    std::printf("mode %dx%d, best of %d starts\n", width, height, kStarts);
    std::printf("start-up (window to started clock):       %8.2f ms\n", times.startUpMs);
    std::printf("start-up to the first frame:              %8.2f ms\n", times.firstFrameMs);
    std::printf("floor, minizip inflating the archive once: %8.2f ms\n",
                floor.inflateSeconds * 1e3);
    std::printf("floor, libjpeg-turbo decoding %3zu images: %8.2f ms\n", names.names.size(),
                floor.decodeSeconds * 1e3);
    std::printf("ratio first frame / (inflate + decode): %.2f\n",
                times.firstFrameMs / (floor.Total() * 1e3));
    return 0;
}
