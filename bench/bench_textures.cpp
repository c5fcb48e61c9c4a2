// Loading every texture a demo script names, against the floor of the libraries alone:
// the same JPEGs decoded by libjpeg-turbo straight from memory, and the same archive
// inflated by minizip. Usage: bench_textures [SHOW_DIR] (a folder holding DATA/, by
// default the show the build generates). Runs without an OpenGL context: the texture
// manager's OpenGL calls do nothing, so this measures reading and decoding only.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "resources/demo_script.h"
#include "resources/texture_manager.h"
#include "texture_floor.h"

namespace {

constexpr int kRounds = 5;

// Loads textures into the manager and ignores scenes, as start-up would minus OpenGL.
struct TextureOnlyTarget : bench::JpegNameCollector {
    TextureManager textures;
    bool LoadTexture(const std::string& fileName, const std::string& textureName, int unit,
                     int wrapMode, int envMode, int mipmapMode) override {
        JpegNameCollector::LoadTexture(fileName, textureName, unit, wrapMode, envMode, mipmapMode);
        return textures.LoadTexture(fileName, textureName, unit, wrapMode, envMode, mipmapMode);
    }
    void CreateEmptyTexture(const std::string& textureName, int width, int height, int unit,
                            int wrapMode, int envMode, int mipmapMode) override {
        textures.CreateEmptyTexture(textureName, width, height, unit, wrapMode, envMode,
                                    mipmapMode);
    }
    void LoadAlphaMap(const std::string& textureName, const std::string& fileName) override {
        JpegNameCollector::LoadAlphaMap(textureName, fileName);
        textures.LoadAlphaMap(textureName, fileName);
    }
};

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path show =
        argc > 1 ? std::filesystem::path(argv[1])
                 : std::filesystem::absolute(argv[0]).parent_path().parent_path() / "show";
    std::error_code error;
    std::filesystem::current_path(show, error);
    if (error) {
        std::fprintf(stderr, "bench_textures: cannot change to %s\n", show.c_str());
        return 1;
    }

    double load = 1e9;
    size_t records = 0;
    std::vector<std::string> jpegNames;
    for (int round = 0; round < kRounds; ++round) {
        TextureOnlyTarget target;
        std::string music;
        const auto start = bench::Clock::now();
        if (!ParseScript(target, music)) {
            std::fprintf(stderr, "bench_textures: the script in %s does not load\n", show.c_str());
            return 1;
        }
        load = std::min(load, bench::Seconds(start));
        records = target.textures.Textures().size();
        jpegNames = target.names;
    }
    const bench::TextureFloor floor = bench::MeasureTextureFloor(jpegNames, kRounds);

    std::printf("script textures: %zu records, %zu archive images\n", records, jpegNames.size());
    std::printf("load + decode through the texture manager: %8.2f ms\n", load * 1e3);
    std::printf("floor, minizip inflating the archive once:  %8.2f ms\n",
                floor.inflateSeconds * 1e3);
    std::printf("floor, libjpeg-turbo decoding the images:   %8.2f ms\n",
                floor.decodeSeconds * 1e3);
    std::printf("ratio load / (inflate + decode): %.2f\n", load / floor.Total());
    return 0;
}
