// Loading every texture a demo script names, against the floor of the libraries alone:
// the same JPEGs decoded by libjpeg-turbo straight from memory, and the same archive
// inflated by minizip. Usage: bench_textures [SHOW_DIR] (a folder holding DATA/, by
// default the show the build generates). Runs without an OpenGL context: the texture
// manager's OpenGL calls do nothing, so this measures reading and decoding only.
#include <minizip/unzip.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE declared before it
#include <jpeglib.h>
// clang-format on

#include "resources/demo_script.h"
#include "resources/texture_manager.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRounds = 5;

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Loads textures into the manager and ignores scenes, as start-up would minus OpenGL.
struct TextureOnlyTarget : ScriptTarget {
    TextureManager textures;
    std::vector<std::string> jpegNames;
    void Step() override {}
    bool LoadTexture(const std::string& fileName, const std::string& textureName, int unit,
                     int wrapMode, int envMode, int mipmapMode) override {
        if (fileName.find("jpg") != std::string::npos) jpegNames.push_back(fileName);
        return textures.LoadTexture(fileName, textureName, unit, wrapMode, envMode, mipmapMode);
    }
    void CreateEmptyTexture(const std::string& textureName, int width, int height, int unit,
                            int wrapMode, int envMode, int mipmapMode) override {
        textures.CreateEmptyTexture(textureName, width, height, unit, wrapMode, envMode,
                                    mipmapMode);
    }
    void LoadAlphaMap(const std::string& textureName, const std::string& fileName) override {
        jpegNames.push_back(fileName);
        textures.LoadAlphaMap(textureName, fileName);
    }
    void AddScene(const std::string&, float, float, float) override {}
};

// Every entry of the archive inflated into memory; returns the entries by name.
std::vector<std::pair<std::string, std::vector<uint8_t>>> InflateAll(const char* path) {
    std::vector<std::pair<std::string, std::vector<uint8_t>>> entries;
    unzFile zip = unzOpen(path);
    if (!zip) return entries;
    for (int more = unzGoToFirstFile(zip); more == UNZ_OK; more = unzGoToNextFile(zip)) {
        char name[256] = {};
        unz_file_info info;
        unzGetCurrentFileInfo(zip, &info, name, sizeof(name) - 1, nullptr, 0, nullptr, 0);
        std::vector<uint8_t> data(info.uncompressed_size);
        unzOpenCurrentFile(zip);
        unzReadCurrentFile(zip, data.data(), static_cast<unsigned>(data.size()));
        unzCloseCurrentFile(zip);
        entries.emplace_back(name, std::move(data));
    }
    unzClose(zip);
    return entries;
}

size_t DecodeWithLibjpeg(const std::vector<uint8_t>& data) {
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    std::vector<uint8_t> pixels(size_t(info.output_width) * info.output_height * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels.data() + size_t(info.output_scanline) * info.output_width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return pixels.size();
}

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
        const auto start = Clock::now();
        if (!ParseScript(target, music)) {
            std::fprintf(stderr, "bench_textures: the script in %s does not load\n", show.c_str());
            return 1;
        }
        load = std::min(load, Seconds(start));
        records = target.textures.Textures().size();
        jpegNames = target.jpegNames;
    }

    double inflate = 1e9;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> entries;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = Clock::now();
        entries = InflateAll("DATA/tex.zip");
        inflate = std::min(inflate, Seconds(start));
    }

    // The floor decodes each JPEG the script names (as often as it names it).
    double decode = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = Clock::now();
        for (const std::string& name : jpegNames) {
            for (const auto& [entryName, data] : entries) {
                if (entryName == name) DecodeWithLibjpeg(data);
            }
        }
        decode = std::min(decode, Seconds(start));
    }

    std::printf("script textures: %zu records, %zu archive images\n", records, jpegNames.size());
    std::printf("load + decode through the texture manager: %8.2f ms\n", load * 1e3);
    std::printf("floor, minizip inflating the archive once:  %8.2f ms\n", inflate * 1e3);
    std::printf("floor, libjpeg-turbo decoding the images:   %8.2f ms\n", decode * 1e3);
    std::printf("ratio load / (inflate + decode): %.2f\n", load / (inflate + decode));
    return 0;
}
