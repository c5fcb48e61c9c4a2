// Peak resident memory of a full timing run (vexo --timedemo, every part) against the
// bytes of all texture images the script loads (RGBA, as the texture manager holds
// them before upload). Usage: bench_memory [SHOW_DIR] [WxH] [STEP_MS] (defaults: the
// generated show, 640x480, 100 ms per frame). Needs an X display.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "resources/demo_script.h"
#include "resources/texture_manager.h"
#include "texture_floor.h"

namespace {

// Forwards the script's texture calls to a real texture manager, so the pixel buffers actually get
// built and can be summed; Step and AddScene keep the collector's empty bodies, and names are not
// collected here.
struct TextureBytes : bench::JpegNameCollector {
    TextureManager textures;
    bool LoadTexture(const std::string& fileName, const std::string& textureName, int unit,
                     int wrapMode, int envMode, int mipmapMode) override {
        return textures.LoadTexture(fileName, textureName, unit, wrapMode, envMode, mipmapMode);
    }
    void CreateEmptyTexture(const std::string& textureName, int width, int height, int unit,
                            int wrapMode, int envMode, int mipmapMode) override {
        textures.CreateEmptyTexture(textureName, width, height, unit, wrapMode, envMode,
                                    mipmapMode);
    }
    void LoadAlphaMap(const std::string& textureName, const std::string& fileName) override {
        textures.LoadAlphaMap(textureName, fileName);
    }
    // Sums the pixel buffer sizes of every record the manager holds, in bytes.
    size_t Bytes() const {
        size_t bytes = 0;
        for (const nTexture& texture : textures.Textures()) bytes += texture.pixels.size();
        return bytes;
    }
};

struct Peaks {
    // Stays -1 when the run could not be started, reaped or did not exit with status 0; main
    // treats that as failure.
    long long residentBytes = -1;  // the kernel's high-water mark of the whole process
    long long anonymousBytes = 0;  // largest RssAnon seen (heap, driver copies)
    long long fileBytes = 0;       // largest RssFile seen (library code: Mesa, LLVM)
};

// Reads /proc/<pid>/status and parses the number after the field name, e.g. "RssAnon:   12345 kB"
// gives 12345; an unreadable file gives 0.
long long StatusKiB(pid_t pid, const char* field) {
    FILE* status = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
    if (!status) return 0;
    char line[256];
    long long kib = 0;
    const size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, field, length) == 0) kib = std::atoll(line + length);
    }
    std::fclose(status);
    return kib;
}

// Runs the timing run to its end, sampling its resident set every 20 ms.
Peaks PeaksOfTimedemo(const std::string& vexo, const std::string& mode, const std::string& step) {
    Peaks peaks;
    const pid_t child = fork();
    if (child < 0) return peaks;
    if (child == 0) {
        // Stdout of the child goes to /dev/null; exit code 127 on a failed redirect or exec makes
        // the parent report failure.
        if (!freopen("/dev/null", "w", stdout)) _exit(127);
        execl(vexo.c_str(), vexo.c_str(), "--timedemo", "--mode", mode.c_str(), "--step",
              step.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    for (;;) {
        // WNOHANG polls without blocking: 0 while the child runs, the child's pid once it exits,
        // with its resource usage filled in.
        const pid_t done = wait4(child, &status, WNOHANG, &usage);
        if (done == child) break;
        if (done < 0) return peaks;
        // Sampled only between 20 ms sleeps, so short spikes in RssAnon or RssFile can be missed;
        // the kernel's ru_maxrss is not.
        peaks.anonymousBytes = std::max(peaks.anonymousBytes, StatusKiB(child, "RssAnon:") * 1024);
        peaks.fileBytes = std::max(peaks.fileBytes, StatusKiB(child, "RssFile:") * 1024);
        usleep(20000);
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return peaks;
    // ru_maxrss is in KiB on Linux, hence the factor 1024.
    peaks.residentBytes = static_cast<long long>(usage.ru_maxrss) * 1024;
    return peaks;
}

}  // namespace

int main(int argc, char** argv) {
    // The build directory is the parent of this program's own directory; vexo and the default show
    // are looked up there.
    const std::filesystem::path build =
        std::filesystem::absolute(argv[0]).parent_path().parent_path();
    const std::filesystem::path show = argc > 1 ? std::filesystem::path(argv[1]) : build / "show";
    const std::string mode = argc > 2 ? argv[2] : "640x480";
    const std::string step = argc > 3 ? argv[3] : "100";
    std::error_code error;
    // The script parser and the child, which inherits the working directory, both find the show's
    // files relative to it.
    std::filesystem::current_path(show, error);
    if (error) {
        std::fprintf(stderr, "bench_memory: cannot change to %s\n", show.c_str());
        return 1;
    }
    TextureBytes textures;
    std::string music;
    if (!ParseScript(textures, music)) {
        std::fprintf(stderr, "bench_memory: the script in %s does not load\n", show.c_str());
        return 1;
    }
    const double textureMiB = static_cast<double>(textures.Bytes()) / (1024.0 * 1024.0);
    const Peaks peaks = PeaksOfTimedemo((build / "vexo").string(), mode, step);
    if (peaks.residentBytes < 0) {
        std::fprintf(stderr, "bench_memory: the timing run failed (is DISPLAY set?)\n");
        return 1;
    }
    constexpr double kMiB = 1024.0 * 1024.0;
    const double peakMiB = static_cast<double>(peaks.residentBytes) / kMiB;
    // Budget of twice the texture bytes plus 64 MiB; e.g. 50 MiB of textures gives 164 MiB, and a
    // ratio below 1 means within it.
    const double budgetMiB = 2.0 * textureMiB + 64.0;
    std::printf("mode %s, step %s ms, %zu texture records\n", mode.c_str(), step.c_str(),
                textures.textures.Textures().size());
    std::printf("texture images (RGBA):         %8.2f MiB\n", textureMiB);
    std::printf("peak resident, full timedemo:  %8.2f MiB\n", peakMiB);
    std::printf("  of it anonymous (sampled):   %8.2f MiB\n",
                static_cast<double>(peaks.anonymousBytes) / kMiB);
    std::printf("  of it library files (sampled): %6.2f MiB\n",
                static_cast<double>(peaks.fileBytes) / kMiB);
    std::printf("ratio peak / texture bytes: %.2f\n", peakMiB / textureMiB);
    std::printf("ratio peak / (2 x texture bytes + 64 MiB): %.2f\n", peakMiB / budgetMiB);
    return 0;
}
