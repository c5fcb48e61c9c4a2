// The first three sections played by the player itself over the generated show:
// captured frames keep the letterbox black and show a picture between the bars,
// the same seed gives byte-identical frames (the petals draw from the seeded
// generator), and a show without the scenes these sections use plays on.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "parts/first_parts_fixture.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 320;
constexpr int kHeight = 240;
// Two times per section: count-in word and title, "PRESENT" and petals with the
// text, the line scene and the caption over the slideshow.
constexpr const char* kTimes = "1500,12000,28000,42500,61000,62000";
constexpr int kTimeList[] = {1500, 12000, 28000, 42500, 61000, 62000};
// The petals' frame, the one the seed decides, for the second run.
constexpr int kSeededTime = 42500;

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    double RowMean(int row) const {
        double sum = 0;
        for (int i = 0; i < width * 3; ++i) sum += pixels[size_t(row * width * 3 + i)];
        return sum / (width * 3);
    }
};

RgbImage ReadPng(const fs::path& path) {
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    RgbImage result;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return result;
    image.format = PNG_FORMAT_RGB;
    result.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, result.pixels.data(), 0, nullptr)) return {};
    result.width = int(image.width);
    result.height = int(image.height);
    return result;
}

// Runs the player to the last of `times` over the show in `show`, `stepMs` per
// frame; its exit code.
int Capture(const fs::path& show, const fs::path& out, const std::string& times, int stepMs = 40) {
    fs::create_directories(out);
    const std::string command = (BinaryDir() / "vexo").string() + " --batch --no-sound --data " +
                                show.string() + " --capture " + out.string() + " --at " + times +
                                " --mode 320x240 --step " + std::to_string(stepMs) +
                                " --seed 3 > /dev/null 2>&1";
    return std::system(command.c_str());
}

// The generated show in `dir` with the script cut after its first two scene lines.
fs::path ShowWithTwoScenes(const fs::path& parent) {
    const fs::path dir = parent / "short_show";
    fs::create_directories(dir);
    fs::copy(FirstPartsShow() / "DATA", dir / "DATA", fs::copy_options::recursive);
    std::ifstream in(FirstPartsShow() / "DATA" / "demo.script");
    std::ofstream out(dir / "DATA" / "demo.script", std::ios::trunc);
    int sceneLines = 0;
    for (std::string line; std::getline(in, line);) {
        const bool scene = line.find("AS SCENE") != std::string::npos;
        if (scene && ++sceneLines > 2) continue;
        out << line << '\n';
    }
    return dir;
}

TEST(FirstPartsCapture, LetterboxStaysBlackAndTheSameSeedGivesTheSameFrames) {
    const fs::path dir = FreshTempDir();
    ASSERT_EQ(Capture(FirstPartsShow(), dir / "a", kTimes), 0);
    ASSERT_EQ(Capture(FirstPartsShow(), dir / "b", std::to_string(kSeededTime)), 0);
    for (int time : kTimeList) {
        const std::string name = "frame_" + std::to_string(time) + ".png";
        const RgbImage image = ReadPng(dir / "a" / name);
        ASSERT_EQ(image.width, kWidth) << name;
        ASSERT_EQ(image.height, kHeight) << name;
        // Bars over the top and bottom 0.1 / 0.75 of the picture.
        for (int row : {0, 30, 210, 239}) EXPECT_EQ(image.RowMean(row), 0) << name << " " << row;
        for (int row : {60, 120, 180}) EXPECT_GT(image.RowMean(row), 20) << name << " " << row;
    }
    const std::string seeded = "frame_" + std::to_string(kSeededTime) + ".png";
    EXPECT_EQ(ReadFileBytes(dir / "a" / seeded), ReadFileBytes(dir / "b" / seeded));
}

TEST(FirstPartsCapture, ShowWithoutTheirScenesPlaysOn) {
    const fs::path dir = FreshTempDir();
    const fs::path show = ShowWithTwoScenes(dir);
    const fs::path out = dir / "frames";
    ASSERT_EQ(Capture(show, out, "10000,42500,62000,66000", 100), 0);
    for (int time : {10000, 42500, 62000, 66000}) {
        const RgbImage image = ReadPng(out / ("frame_" + std::to_string(time) + ".png"));
        ASSERT_EQ(image.width, kWidth) << time;
        EXPECT_GT(image.RowMean(120), 20) << time;
    }
}

}  // namespace
