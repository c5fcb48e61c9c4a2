// The open archive kept between image loads must never hand out stale data: every
// load sees the archive file as it is at that moment, wherever the working directory is.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "resource_test_support.h"
#include "resources/archive_image.h"
#include "resources/jpeg_decoder.h"
#include "support/test_paths.h"

namespace {

const std::string& Wall() {
    static const std::string bytes = ReadFileBytes(kAssimpModels / "OBJ/wal67ar_small.jpg");
    return bytes;
}

bool Loads(const char* file) {
    DecodedImage image;
    return LoadImageFromArchive("tex.zip", file, image);
}

TEST(ArchiveReuse, EveryLoadSeesTheArchiveAsItIsNow) {
    ASSERT_FALSE(Wall().empty());
    const auto dir = FreshTempDir();
    const auto archive = dir / "DATA" / "tex.zip";
    std::filesystem::create_directories(archive.parent_path());
    ASSERT_TRUE(WriteZip(archive, {{"a.jpg", Wall()}}));
    ScopedWorkingDirectory cwd(dir);
    EXPECT_TRUE(Loads("a.jpg"));
    EXPECT_FALSE(Loads("b.jpg"));

    // Rewritten under the same name: the new directory is read, not the old one.
    ASSERT_TRUE(WriteZip(archive, {{"b.jpg", Wall()}, {"pad.jpg", std::string(999, 'x')}}));
    EXPECT_FALSE(Loads("a.jpg"));
    EXPECT_TRUE(Loads("b.jpg"));

    std::filesystem::remove(archive);
    EXPECT_FALSE(Loads("b.jpg"));
}

TEST(ArchiveReuse, TheSameNameInAnotherFolderIsAnotherArchive) {
    const auto dir = FreshTempDir();
    const auto first = dir / "one";
    const auto second = dir / "two";
    std::filesystem::create_directories(first / "DATA");
    std::filesystem::create_directories(second / "DATA");
    ASSERT_TRUE(WriteZip(first / "DATA" / "tex.zip", {{"a.jpg", Wall()}}));
    ASSERT_TRUE(WriteZip(second / "DATA" / "tex.zip", {{"b.jpg", Wall()}}));
    {
        ScopedWorkingDirectory cwd(first);
        EXPECT_TRUE(Loads("a.jpg"));
    }
    ScopedWorkingDirectory cwd(second);
    EXPECT_FALSE(Loads("a.jpg"));
    EXPECT_TRUE(Loads("b.jpg"));
}

// The texture manager takes RGBA straight from the decoder: the same colours as the
// RGB decode, alpha 255, for colour and greyscale pictures alike.
TEST(JpegRgba, IsTheRgbDecodeWithOpaqueAlpha) {
    const std::string grey =
        ReadFileBytes(SourceDir() / "fuzz/corpus/archive/grey_progressive.jpg");
    for (const std::string* jpeg : {&Wall(), &grey}) {
        ASSERT_FALSE(jpeg->empty());
        const auto* data = reinterpret_cast<const uint8_t*>(jpeg->data());
        DecodedImage rgb, rgba;
        ASSERT_EQ(DecodeJpegFromMemory(data, jpeg->size(), rgb), 0);
        ASSERT_EQ(DecodeJpegFromMemory(data, jpeg->size(), rgba, JpegOutput::Rgba), 0);
        ASSERT_EQ(rgba.width, rgb.width);
        ASSERT_EQ(rgba.height, rgb.height);
        const size_t pixels = static_cast<size_t>(rgb.width) * rgb.height;
        ASSERT_EQ(rgb.pixels.size(), pixels * 3);
        ASSERT_EQ(rgba.pixels.size(), pixels * 4);
        for (size_t i = 0; i < pixels; ++i) {
            ASSERT_EQ(rgba.pixels[4 * i + 0], rgb.pixels[3 * i + 0]) << i;
            ASSERT_EQ(rgba.pixels[4 * i + 1], rgb.pixels[3 * i + 1]) << i;
            ASSERT_EQ(rgba.pixels[4 * i + 2], rgb.pixels[3 * i + 2]) << i;
            ASSERT_EQ(rgba.pixels[4 * i + 3], 255) << i;
        }
    }
}

}  // namespace
