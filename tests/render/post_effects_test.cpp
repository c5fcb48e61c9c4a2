/*
 * Tests PostEffects against the GL test window, with its own TextureManager and ShaderLibrary.
 * SetUp compiles the built-in programs and fails if anything reaches stderr. Each test fills the
 * window or textures with known pixels, runs DrawFullscreen, BlurTexture or GlowPass, and compares
 * read-backs with values worked out on the CPU. BlurOnce and ExpectSpreadDot rebuild the blur
 * kernel's result on the CPU, and most tests also check the GL state an effect leaves or that
 * missing texture names draw nothing.
 */
#include "render/post_effects.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/gl_api.h"
#include "render/shader_library.h"
#include "render_fixtures.h"
#include "support/gl_test_context.h"

namespace {

constexpr int kSize = 256;
constexpr Rgba kBlack = {0, 0, 0, 255};
constexpr Rgba kWhite = {255, 255, 255, 255};

class PostEffectsTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // When the base fixture has skipped the test there is no context to use, so no program
        // setup may follow.
        if (IsSkipped()) return;
        // Any compile or link message printed during SetupPrograms is caught here and fails the
        // assertion below, since the captured text must be empty.
        testing::internal::CaptureStderr();
        post.SetupPrograms();
        ASSERT_EQ(testing::internal::GetCapturedStderr(), "") << "built-in programs compile";
    }

    TextureManager textures;
    ShaderLibrary shaders;
    // Declared after textures and shaders, so both are constructed before post receives them.
    PostEffects post{textures, shaders};
};

TEST_F(PostEffectsTest, SetupProgramsRegistersTheThreeProgramsWithTheirUniforms) {
    ASSERT_EQ(shaders.Programs().size(), 3u);
    const nProgram* threshold = shaders.FindProgram("THRESHOLD_PROG");
    const nProgram* blur = shaders.FindProgram("BLUR_PROG");
    const nProgram* prog1 = shaders.FindProgram("PROG1");
    ASSERT_TRUE(threshold && blur && prog1);
    ASSERT_EQ(threshold->uniforms.size(), 1u);
    EXPECT_EQ(threshold->uniforms[0].name, "threshold");
    EXPECT_EQ(threshold->uniforms[0].uniformType, kUniformFloat1);
    EXPECT_NE(threshold->uniforms[0].location, -1);
    ASSERT_EQ(blur->uniforms.size(), 1u);
    EXPECT_EQ(blur->uniforms[0].name, "BLURSIZE");
    EXPECT_NE(blur->uniforms[0].location, -1);
    EXPECT_TRUE(prog1->uniforms.empty());
    EXPECT_EQ(shaders.Shaders().size(), 6u);
}

TEST_F(PostEffectsTest, FlatFullscreenUnderReverseSubtractDarkensEveryChannel) {
    // A ramp over the window: every byte value 0..255 appears in each channel.
    FillRect(0, 0, kSize, kSize, kBlack);
    // Thirty-two stripes 8 pixels wide: red rises by 8 per stripe, green falls, and blue steps by
    // 56 modulo 256.
    for (int x = 0; x < kSize; x += 8) {
        const uint8_t v = uint8_t(x);
        FillRect(x, 0, 8, kSize, {v, uint8_t(255 - v), uint8_t((v * 7) & 255), 255});
    }
    const std::vector<uint8_t> before = ReadPixelsRgba(0, 0, kSize, kSize);

    const float grey[4] = {0.2f, 0.2f, 0.2f, 0.0f};
    gl.BlendEquationEXT(GL_FUNC_REVERSE_SUBTRACT);
    post.DrawFullscreen("NONE", grey, 1.0f, GL_ONE, GL_ONE);
    // The blend equation is context state, so it is put back to addition for whatever draws next.
    gl.BlendEquationEXT(GL_FUNC_ADD);
    const std::vector<uint8_t> after = ReadPixelsRgba(0, 0, kSize, kSize);

    int worst = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        // Alpha bytes are skipped; only colour channels are compared.
        if (i % 4 == 3) continue;
        const int want = std::max(int(before[i]) - 51, 0);
        worst = std::max(worst, std::abs(int(after[i]) - want));
    }
    // One step of slack covers rounding between 0.2 in floating point and 51/255.
    EXPECT_LE(worst, 1);

    // After the draw, blending and texturing are off again and culling, depth test, depth writes
    // and the model-view matrix mode are back.
    EXPECT_FALSE(GlEnabled(GL_BLEND));
    EXPECT_FALSE(GlEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(GlEnabled(GL_CULL_FACE));
    EXPECT_TRUE(GlEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(GlInt(GL_DEPTH_WRITEMASK), GL_TRUE);
    EXPECT_EQ(GlInt(GL_MATRIX_MODE), GL_MODELVIEW);
    EXPECT_TRUE(CheckNoGlError());
}

TEST_F(PostEffectsTest, TexturedFullscreenAddsTheScaledTextureTimesTheColour) {
    AddFilledTexture(textures, "GREY", 4, 4, {100, 100, 100, 255});
    FillRect(0, 0, kSize, kSize, {50, 50, 50, 255});
    const float half[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    // With GL_ONE, GL_ONE the centre becomes 50 + 100 * 0.5 = 100. Scale 0.5 covers the middle
    // half, pixels 64 to 191, so (60, 128) and (128, 200) keep the background 50.
    post.DrawFullscreen("GREY", half, 0.5f, GL_ONE, GL_ONE);
    EXPECT_NEAR(ReadPixelRgba(128, 128)[0], 100, 1);
    EXPECT_NEAR(ReadPixelRgba(70, 190)[1], 100, 1);
    EXPECT_EQ(ReadPixelRgba(60, 128)[2], 50) << "scale 0.5 covers only the centre";
    EXPECT_EQ(ReadPixelRgba(128, 200)[0], 50);
}

// The blur kernel of BLUR_FS: corners 1, edges 2, centre 8, over 20.
std::vector<float> BlurOnce(const std::vector<float>& image, int size) {
    // The weights sum to 4 * 1 + 4 * 2 + 8 = 20, so a flat area keeps its level.
    static const int weights[3][3] = {{1, 2, 1}, {2, 8, 2}, {1, 2, 1}};
    std::vector<float> out(image.size(), 0.0f);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float sum = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    // Clamping the sample position repeats edge pixels, as GL_CLAMP_TO_EDGE
                    // sampling does.
                    const int sx = std::clamp(x + dx, 0, size - 1);
                    const int sy = std::clamp(y + dy, 0, size - 1);
                    sum += weights[dy + 1][dx + 1] * image[size_t(sy * size + sx)];
                }
            // Each pass is stored in an 8-bit texture.
            out[size_t(y * size + x)] = std::round(sum / 20.0f);
        }
    return out;
}

// A single white pixel at (128, 128) on black.
Rgba Dot(int x, int y) { return x == 128 && y == 128 ? kWhite : kBlack; }

// Red channel of the blurred dot around (128, 128) in `pixels`, against the
// kernel applied `times` times to the dot.
void ExpectSpreadDot(const std::vector<uint8_t>& pixels, int width, int times) {
    std::vector<float> want(size_t(kSize * kSize), 0.0f);
    want[size_t(128 * kSize + 128)] = 255;
    // Applying the kernel `times` times gives the expected spread after that many passes.
    for (int i = 0; i < times; ++i) want = BlurOnce(want, kSize);
    int worst = 0;
    for (int y = 118; y <= 138; ++y)
        for (int x = 118; x <= 138; ++x) {
            const int got = PixelAt(pixels, width, x, y)[0];
            worst = std::max(worst, std::abs(got - int(want[size_t(y * kSize + x)])));
        }
    // Each pass rounds to a byte, so the allowed error grows by one per pass.
    EXPECT_LE(worst, times) << "after " << times << " blur(s)";
    EXPECT_NEAR(PixelAt(pixels, width, 128, 128)[0], want[size_t(128 * kSize + 128)], times);
    // (10, 10) lies far outside the reach of a few kernel passes, so it must stay black.
    EXPECT_EQ(PixelAt(pixels, width, 10, 10)[0], 0);
}

TEST_F(PostEffectsTest, BlurTextureSpreadsADotByTheKernelPassesPlusOneTimes) {
    AddTexture(textures, "DOT", kSize, kSize, Dot);
    // One texel of a 256-wide texture, so each kernel tap lands on a neighbouring pixel.
    const float texel = 1.0f / kSize;
    for (int passes : {0, 3}) {
        SCOPED_TRACE(passes);
        // A fresh target per iteration keeps the first run's result out of the second.
        const char* target = passes == 0 ? "T0" : "T3";
        AddFilledTexture(textures, target, kSize, kSize, kBlack);
        post.BlurTexture(target, "DOT", passes, texel);
        // The blur leaves its result both on screen and in the target texture, and both are
        // checked against the CPU kernel.
        ExpectSpreadDot(ReadPixelsRgba(0, 0, kSize, kSize), kSize, passes + 1);
        ExpectSpreadDot(ReadTexture(*textures.FindTexture(target)), kSize, passes + 1);

        EXPECT_EQ(GlInt(GL_MATRIX_MODE), GL_PROJECTION);
        EXPECT_TRUE(GlEnabled(GL_DEPTH_TEST));
        EXPECT_TRUE(GlEnabled(GL_CULL_FACE));
        EXPECT_FALSE(GlEnabled(GL_TEXTURE_2D));
        EXPECT_EQ(GlInt(GL_CURRENT_PROGRAM), 0);
        EXPECT_TRUE(CheckNoGlError());
        glMatrixMode(GL_MODELVIEW);
    }
}

// With offset 0 every kernel tap reads the same texel and the weights sum to 20/20, so the dot
// stays exactly 255 with black neighbours. White outside the lower-left 256 quarter of BIG would
// show in any sample taken from there.
TEST_F(PostEffectsTest, BlurOfALargeTargetSamplesOnlyItsLowerLeftQuarter) {
    AddTexture(textures, "DOT", kSize, kSize, Dot);
    // Everything outside the quarter the copies fill is white: any sample of it shows.
    AddTexture(textures, "BIG", 512, 512,
               [](int x, int y) { return x < kSize && y < kSize ? kBlack : kWhite; });
    // Offset 0 keeps the dot a single pixel, so any misplacement is exact to see.
    post.BlurTexture("BIG", "DOT", 2, 0.0f);

    const std::vector<uint8_t> screen = ReadPixelsRgba(0, 0, kSize, kSize);
    int wrong = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (PixelAt(screen, kSize, x, y)[0] != Dot(x, y)[0]) ++wrong;
    EXPECT_EQ(wrong, 0);
    const std::vector<uint8_t> big = ReadTexture(*textures.FindTexture("BIG"));
    EXPECT_EQ(PixelAt(big, 512, 128, 128)[0], 255);
    EXPECT_EQ(PixelAt(big, 512, 127, 128)[0], 0);
    EXPECT_EQ(PixelAt(big, 512, 300, 100)[0], 255);
    EXPECT_EQ(PixelAt(big, 512, 100, 300)[0], 255);
}

// Each call names one missing texture; the window keeps its fill of 9s.
TEST_F(PostEffectsTest, BlurWithAMissingTextureDrawsNothing) {
    AddTexture(textures, "DOT", kSize, kSize, Dot);
    FillRect(0, 0, kSize, kSize, {9, 9, 9, 255});
    post.BlurTexture("NO_TARGET", "DOT", 1, 0.01f);
    post.BlurTexture("DOT", "NO_SOURCE", 1, 0.01f);
    post.GlowPass("NO_TARGET", 0.5f, 2);
    EXPECT_EQ(ReadPixelRgba(128, 128), (Rgba{9, 9, 9, 255}));
    EXPECT_EQ(GlInt(GL_MATRIX_MODE), GL_MODELVIEW);
    EXPECT_TRUE(CheckNoGlError());
}

// The glow target after one GlowPass over a white square on black.
std::vector<uint8_t> GlowOfSquare(const TextureManager& textures, const PostEffects& post,
                                  int count) {
    glMatrixMode(GL_MODELVIEW);
    FillRect(0, 0, kSize, kSize, kBlack);
    // The square spans 100 to 139 in both axes, so (120, 120) lies well inside it and (10, 10) far
    // outside.
    FillRect(100, 100, 40, 40, {200, 160, 120, 255});
    post.GlowPass("TARGET", 0.25f, count);
    return ReadTexture(*textures.FindTexture("TARGET"));
}

TEST_F(PostEffectsTest, GlowPassCountZeroAddsBackOnceLikeCountOne) {
    AddFilledTexture(textures, "TARGET", kSize, kSize, kBlack);
    AddFilledTexture(textures, "BLUR", kSize, kSize, kBlack);
    const std::vector<uint8_t> zero = GlowOfSquare(textures, post, 0);
    const std::vector<uint8_t> one = GlowOfSquare(textures, post, 1);
    const std::vector<uint8_t> two = GlowOfSquare(textures, post, 2);
    // A count of 0 gives the same texture as 1, while 2 differs.
    EXPECT_EQ(zero, one);
    EXPECT_NE(one, two);
    // Blue 120 darkened by 64 is 56; the blurred copy added back once doubles it,
    // twice triples it (inside the square the blur keeps the level).
    EXPECT_NEAR(PixelAt(one, kSize, 120, 120)[2], 112, 4);
    // The wider tolerance matches two rounded additions instead of one.
    EXPECT_NEAR(PixelAt(two, kSize, 120, 120)[2], 168, 6);
    EXPECT_EQ(PixelAt(one, kSize, 10, 10)[2], 0);
    EXPECT_TRUE(CheckNoGlError());
}

}  // namespace
