#pragma once
// The floor of texture loading, shared by the benchmarks: the libraries alone, with
// none of the engine around them. minizip inflates every entry of the archive once;
// libjpeg-turbo decodes each picture the script names (as often as it names it)
// straight from memory.
#include <minizip/unzip.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE declared before it
#include <jpeglib.h>
// clang-format on

#include "resources/demo_script.h"

namespace bench {

using Clock = std::chrono::steady_clock;
using ArchiveEntries = std::vector<std::pair<std::string, std::vector<uint8_t>>>;

inline double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The pictures a script reads from the archive: texture and alpha-map files with "jpg".
struct JpegNameCollector : ScriptTarget {
    std::vector<std::string> names;
    void Step() override {}
    bool LoadTexture(const std::string& fileName, const std::string&, int, int, int, int) override {
        if (fileName.find("jpg") != std::string::npos) names.push_back(fileName);
        return true;
    }
    void CreateEmptyTexture(const std::string&, int, int, int, int, int, int) override {}
    void LoadAlphaMap(const std::string&, const std::string& fileName) override {
        names.push_back(fileName);
    }
    void AddScene(const std::string&, float, float, float) override {}
};

// Every entry of the archive inflated into memory, by name.
inline ArchiveEntries InflateAll(const char* path) {
    ArchiveEntries entries;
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

inline size_t DecodeWithLibjpeg(const std::vector<uint8_t>& data) {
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

struct TextureFloor {
    double inflateSeconds = 1e9;
    double decodeSeconds = 1e9;
    double Total() const { return inflateSeconds + decodeSeconds; }
};

// Best of `rounds` for each half, in the current directory's show.
inline TextureFloor MeasureTextureFloor(const std::vector<std::string>& jpegNames, int rounds) {
    TextureFloor floor;
    ArchiveEntries entries;
    for (int round = 0; round < rounds; ++round) {
        const auto start = Clock::now();
        entries = InflateAll("DATA/tex.zip");
        floor.inflateSeconds = std::min(floor.inflateSeconds, Seconds(start));
    }
    for (int round = 0; round < rounds; ++round) {
        const auto start = Clock::now();
        for (const std::string& name : jpegNames) {
            for (const auto& [entryName, data] : entries) {
                if (entryName == name) DecodeWithLibjpeg(data);
            }
        }
        floor.decodeSeconds = std::min(floor.decodeSeconds, Seconds(start));
    }
    return floor;
}

}  // namespace bench
