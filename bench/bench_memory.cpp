// Peak resident memory of a full timing run (vexo --timedemo, every part) against the
// bytes of all texture images the script loads (RGBA, as the texture manager holds
// them before upload). Usage: bench_memory [SHOW_DIR] [WxH] [STEP_MS] (defaults: the
// generated show, 640x480, 100 ms per frame). Needs an X display.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "resources/demo_script.h"
#include "resources/texture_manager.h"
#include "texture_floor.h"

namespace {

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
    size_t Bytes() const {
        size_t bytes = 0;
        for (const nTexture& texture : textures.Textures()) bytes += texture.pixels.size();
        return bytes;
    }
};

// Runs the timing run to its end; the child's peak resident set in bytes, -1 on failure.
long long PeakOfTimedemo(const std::string& vexo, const std::string& mode,
                         const std::string& step) {
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (!freopen("/dev/null", "w", stdout)) _exit(127);
        execl(vexo.c_str(), vexo.c_str(), "--timedemo", "--mode", mode.c_str(), "--step",
              step.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return static_cast<long long>(usage.ru_maxrss) * 1024;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path build =
        std::filesystem::absolute(argv[0]).parent_path().parent_path();
    const std::filesystem::path show = argc > 1 ? std::filesystem::path(argv[1]) : build / "show";
    const std::string mode = argc > 2 ? argv[2] : "640x480";
    const std::string step = argc > 3 ? argv[3] : "100";
    std::error_code error;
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
    const long long peak = PeakOfTimedemo((build / "vexo").string(), mode, step);
    if (peak < 0) {
        std::fprintf(stderr, "bench_memory: the timing run failed (is DISPLAY set?)\n");
        return 1;
    }
    const double peakMiB = static_cast<double>(peak) / (1024.0 * 1024.0);
    const double budgetMiB = 2.0 * textureMiB + 64.0;
    std::printf("mode %s, step %s ms, %zu texture records\n", mode.c_str(), step.c_str(),
                textures.textures.Textures().size());
    std::printf("texture images (RGBA):         %8.2f MiB\n", textureMiB);
    std::printf("peak resident, full timedemo:  %8.2f MiB\n", peakMiB);
    std::printf("ratio peak / texture bytes: %.2f\n", peakMiB / textureMiB);
    std::printf("ratio peak / (2 x texture bytes + 64 MiB): %.2f\n", peakMiB / budgetMiB);
    return 0;
}
