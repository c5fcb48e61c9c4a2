/*
 * Tests WritePngRgb by reading its output back through libpng's simplified API and comparing the
 * bytes, and checks that bad sizes and unwritable paths return false.
 */
#include "platform/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <vector>

#include "support/test_paths.h"

namespace {

TEST(PngWriter, WritesRgbRowsTopFirst) {
    const auto path = FreshTempDir() / "two_by_two.png";
    // Distinct top and bottom colours show the row order, since a file written bottom first would
    // read back with its rows swapped.
    const std::vector<uint8_t> rgb = {255, 0, 0,   0, 255, 0,   // top row: red, green
                                      0,   0, 255, 9, 8,   7};  // bottom row: blue, grey
    ASSERT_TRUE(WritePngRgb(path, 2, 2, rgb));
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    EXPECT_EQ(image.width, 2u);
    EXPECT_EQ(image.height, 2u);
    // Asking for plain RGB gives the read buffer the same layout as the input.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> back(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, back.data(), 0, nullptr));
    EXPECT_EQ(back, rgb);
}

TEST(PngWriter, RejectsMismatchedSizesAndUnwritablePaths) {
    const auto dir = FreshTempDir();
    const std::vector<uint8_t> rgb(2 * 2 * 3, 0);
    // A 3 by 2 image needs 18 bytes, but only 12 are given.
    EXPECT_FALSE(WritePngRgb(dir / "a.png", 3, 2, rgb));
    EXPECT_FALSE(WritePngRgb(dir / "b.png", 0, 0, {}));
    EXPECT_FALSE(WritePngRgb(dir / "b.png", -2, -2, rgb));
    EXPECT_FALSE(WritePngRgb(dir / "no" / "such" / "c.png", 2, 2, rgb));
    // A rejected write leaves no file behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "a.png"));
}

}  // namespace
