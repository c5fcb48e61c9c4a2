/*
 * Tests that FrameCapture writes one PNG per scheduled capture time, using the first rendered
 * frame whose time reaches it, and that a failed write ends the run. The fixture draws a known
 * pattern into the GL context before capturing. ReadPng then decodes a written file back to packed
 * RGB so the test can check its size and which rows hold which colour. AfterRender keeps returning
 * true while captures remain. It returns false once the last time has passed or a write has
 * failed, and Failed tells those two cases apart.
 */
#include "app/frame_capture.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>

#include "support/gl_test_context.h"
#include "support/test_paths.h"

namespace {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// Returns a default RgbImage (width and height 0) on either failure: a file that cannot be opened
// leaves result untouched, and a failed decode discards the buffer. libpng's simplified API needs
// the struct zeroed and its version set before begin_read. Setting format after begin_read makes
// libpng convert whatever is stored to three bytes per pixel. With row stride 0 the rows are
// packed, so the buffer is width * height * 3 bytes.
RgbImage ReadPng(const std::filesystem::path& path) {
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    RgbImage result;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return result;
    image.format = PNG_FORMAT_RGB;
    result.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, result.pixels.data(), 0, nullptr)) return {};
    result.width = static_cast<int>(image.width);
    result.height = static_cast<int>(image.height);
    return result;
}

class FrameCaptureTest : public GlTest {
protected:
    // Blue below, red in the top quarter of the window.
    void DrawRedTop() {
        // Depth testing and face culling are switched off so that neither can reject the quad,
        // whatever state earlier tests left.
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glColor3f(1, 0, 0);
        // The quad spans y 0.5 to 1 of the -1..1 range, the top quarter; in a 256-row frame that
        // is GL rows 192..255, counted from the bottom.
        glBegin(GL_QUADS);
        glVertex2f(-1, 0.5f);
        glVertex2f(1, 0.5f);
        glVertex2f(1, 1);
        glVertex2f(-1, 1);
        glEnd();
    }
};

TEST_F(FrameCaptureTest, SavesTheFirstFrameReachingEachTimeTopRowFirst) {
    const auto dir = FreshTempDir();
    // Capture times 0, 15, 20 and 100 ms, each saved as frame_<time>.png at 256 x 256.
    FrameCapture capture(dir, {0, 15, 20, 100}, 256, 256);
    DrawRedTop();
    EXPECT_TRUE(capture.AfterRender(0));
    EXPECT_TRUE(capture.AfterRender(10));  // reaches nothing new
    // One frame at time 20 passes both 15 and 20, so both files come from the same picture and are
    // named by the scheduled time, not the render time.
    EXPECT_TRUE(capture.AfterRender(20));  // reaches 15 and 20 at once
    // 120 passes the last time (100), which is written, and nothing is left to capture, hence
    // false without Failed.
    EXPECT_FALSE(capture.AfterRender(120));
    EXPECT_FALSE(capture.Failed());
    for (const char* name : {"frame_0.png", "frame_15.png", "frame_20.png", "frame_100.png"}) {
        EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
    }
    const RgbImage image = ReadPng(dir / "frame_0.png");
    ASSERT_EQ(image.width, 256);
    ASSERT_EQ(image.height, 256);
    // Row 10 counted from the top of the file at column 128, three bytes per pixel: (10 * 256 +
    // 128) * 3. It lies in the red quad only if the file was written top row first.
    const uint8_t* top = &image.pixels[(10 * 256 + 128) * 3];
    const uint8_t* bottom = &image.pixels[(240 * 256 + 128) * 3];
    EXPECT_EQ(top[0], 255);
    EXPECT_EQ(top[2], 0);
    // Row 240 from the top is below the quad, where the cleared background shows: red 64 and blue
    // 255.
    EXPECT_EQ(bottom[0], 64);
    EXPECT_EQ(bottom[2], 255);
    EXPECT_FALSE(std::filesystem::exists(dir / "frame_10.png"));
}

TEST_F(FrameCaptureTest, UnwritableFolderFailsAndEndsTheRun) {
    // The folder is two levels below a fresh directory and does not exist; the test expects the
    // first write to fail rather than the folders to be created.
    FrameCapture capture(FreshTempDir() / "missing" / "deeper", {0}, 256, 256);
    EXPECT_FALSE(capture.AfterRender(0));
    EXPECT_TRUE(capture.Failed());
}

}  // namespace
