// The picture's own framebuffer placed in a hidden output of another shape: black
// beside it, the band clipping on for the picture's passes, the render scale, and
// the output read back as the files get it.
#include "app/picture_output.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "support/gl_test_context.h"

namespace {

class PictureOutputTest : public GlTest {
protected:
    void TearDown() override {
        output.Stop();
        glDisable(GL_SCISSOR_TEST);
    }

    // Every pixel of the picture's framebuffer white.
    static void FillPictureWhite() {
        glDisable(GL_SCISSOR_TEST);
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // The output's pixel (x from the left, y from the top) as RGB.
    static std::array<uint8_t, 3> At(const std::vector<uint8_t>& rgb, int width, int x, int y) {
        const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }

    PictureOutput output;
    ViewState view;
};

constexpr std::array<uint8_t, 3> kBlack = {0, 0, 0};
constexpr std::array<uint8_t, 3> kWhite = {255, 255, 255};

TEST_F(PictureOutputTest, WideOutputGetsThePictureCentredWithBlackBeside) {
    output.Start({.width = 800, .height = 360, .hidden = true}, view);
    ASSERT_TRUE(output.OwnFramebuffer());
    EXPECT_EQ(output.PictureWidth(), 655);
    EXPECT_EQ(output.PictureHeight(), 491);
    EXPECT_EQ(output.Placement(), (PixelRect{72, -66, 655, 491}));
    ASSERT_TRUE(view.band.has_value());
    EXPECT_EQ(*view.band, VisibleBand(655, 491));

    output.BeginFrame(view);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    FillPictureWhite();
    const float clear[4] = {0.25f, 0.5f, 1.0f, 1.0f};
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    output.Compose();
    std::vector<uint8_t> rgb;
    ReadFramebufferTopDown(800, 360, rgb);
    EXPECT_TRUE(CheckNoGlError());
    for (int y : {0, 180, 359}) {
        EXPECT_EQ(At(rgb, 800, 71, y), kBlack) << y;
        EXPECT_EQ(At(rgb, 800, 72, y), kWhite) << y;
        EXPECT_EQ(At(rgb, 800, 726, y), kWhite) << y;
        EXPECT_EQ(At(rgb, 800, 727, y), kBlack) << y;
    }
    // The parts' clear colour survives the black around the picture.
    GLfloat after[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, after);
    EXPECT_FLOAT_EQ(after[2], 1.0f);
}

TEST_F(PictureOutputTest, SmallPicturesKeepRoomForTheOffscreenArea) {
    output.Start({.width = 320, .height = 240, .hidden = true}, view);
    ASSERT_TRUE(output.OwnFramebuffer());
    output.BeginFrame(view);
    // The 256 x 256 lower-left area is inside the framebuffer: drawing and copying
    // there is defined.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    std::vector<uint8_t> rgb;
    ReadFramebufferTopDown(256, 256, rgb);
    EXPECT_EQ(At(rgb, 256, 10, 0), (std::array<uint8_t, 3>{0, 255, 0}));
    EXPECT_TRUE(CheckNoGlError());
}

TEST_F(PictureOutputTest, HalfRenderScaleRendersHalfTheSizeAndFillsTheOutput) {
    output.Start({.width = 640, .height = 480, .renderScale = 0.5f, .hidden = true}, view);
    ASSERT_TRUE(output.OwnFramebuffer());
    EXPECT_EQ(output.PictureWidth(), 320);
    EXPECT_EQ(output.PictureHeight(), 240);
    output.BeginFrame(view);
    FillPictureWhite();
    output.Compose();
    std::vector<uint8_t> rgb;
    ReadFramebufferTopDown(640, 480, rgb);
    for (int y : {0, 240, 479})
        for (int x : {0, 320, 639}) EXPECT_EQ(At(rgb, 640, x, y), kWhite) << x << "," << y;
}

TEST_F(PictureOutputTest, OffscreenPassesAreNotClipped) {
    output.Start({.width = 640, .height = 480, .hidden = true}, view);
    view.SetPerspective(kShowFieldOfView, 640, 480, kShowNearPlane, kShowFarPlane);
    output.BeginFrame(view);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    view.SetViewport(256, 256);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    view.RestoreView();
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    GLint box[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(box[1], 63);
    EXPECT_EQ(box[3], 354);
}

}  // namespace
