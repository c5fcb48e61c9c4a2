/*
 * Tests for CPart9: three 200-point spray paths, the number of dots shown as the spray bursts run,
 * an accelerating pan, the SprayDotsShown helper, and rendered frames. The spray and pan tests
 * call the Advance methods on a fresh part and check the running count or pan after each group of
 * calls. The GL tests render one frame at step 0 with the dot count set by hand, then compare
 * pixel brightness with and without dots. The dots rely on destination alpha, so the GL test
 * asserts that the framebuffer has alpha bits.
 */
#include "parts/part9.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "parts/generated_show.h"
#include "parts/spray_dots.h"
#include "support/gl_test_context.h"

namespace {

TEST(Part9Paths, ThreeZigzagsFromTheSameHeightDownTo125) {
    GeneratedShow show;
    CPart9 part(show.context);
    part.Init();
    ASSERT_EQ(part.sprayPoints.size(), 600u);
    // Point i of a path sits at the sine of the start angle plus (i + 1) * 0.33, scaled by the
    // path's swing and moved by its shift, so the first point uses 0.33 and the last, i = 199,
    // uses 200 * 0.33.
    const struct { float swing, shift; } paths[3] = {{0.75f, 0.25f}, {0.8f, -1.5f}, {0.85f, -3.3f}};
    for (int k = 0; k < 3; ++k) {
        const nVector& first = part.sprayPoints[size_t(k * 200)];
        const nVector& last = part.sprayPoints[size_t(k * 200 + 199)];
        EXPECT_NEAR(first.x, std::sin(1.5707964f + 0.33f) * paths[k].swing + paths[k].shift, 1e-5f);
        EXPECT_NEAR(first.y, 0.541f, 1e-5f) << k;
        EXPECT_NEAR(last.x, std::sin(1.5707964f + 200 * 0.33f) * paths[k].swing + paths[k].shift,
                    1e-3f);
        EXPECT_NEAR(last.y, -1.25f, 1e-4f) << k;
        EXPECT_FLOAT_EQ(first.z, -1.1f);
    }
}

TEST(Part9Spray, ThreeBurstsAndACountThatNeverPassesTheList) {
    GeneratedShow show;
    CPart9 part(show.context);
    const struct {
        int time;
        float step;
        int calls;
        float count;
    } steps[] = {
        {188999, 1.0f, 10, 0.0f},    {189000, 1.0f, 1, 1.0f},      {192000, 1.0f, 150, 151.0f},
        {195000, 1.0f, 1, 153.0f},  // both bursts' windows hold at 195000
        {195001, 1.0f, 100, 253.0f}, {200000, 1.0f, 500, 400.0f},  {202000, 50.0f, 10, 400.0f},
        {204000, 50.0f, 3, 550.0f},  {209000, 50.0f, 100, 600.0f},
    };
    // The groups run in order on one part, so the count carries over. Inside a burst window a unit
    // step adds 1: 150 calls from 1 give 151, and at 195000 both bursts add, 151 + 2 = 153. The
    // 500 calls at 200000 stop at 400, the end of the second 200-point path. At 204000, three
    // steps of 50 add 150 to reach 550, and 209000 stops at 600, the whole list.
    for (const auto& s : steps) {
        for (int i = 0; i < s.calls; ++i) part.AdvanceSpray(s.time, s.step);
        EXPECT_FLOAT_EQ(part.sprayCount, s.count) << s.time;
    }
}

TEST(Part9Pan, AcceleratesAsTheDivisorShrinksAndStopsAt28) {
    GeneratedShow show;
    CPart9 part(show.context);
    // The divisor drops by 5 per unit step from 1200, so one step leaves 1195 and adds 1/1195 to
    // the pan.
    part.AdvancePan(1.0f);
    EXPECT_FLOAT_EQ(part.panDivisor, 1195.0f);
    EXPECT_FLOAT_EQ(part.pan, 1.0f / 1195.0f);
    // 180 steps in all bring the divisor to 1200 - 900 = 300, where it holds, since the next step
    // still adds 1/300.
    for (int i = 0; i < 179; ++i) part.AdvancePan(1.0f);  // 3.6 s
    EXPECT_FLOAT_EQ(part.panDivisor, 300.0f);
    const float before = part.pan;
    part.AdvancePan(1.0f);
    EXPECT_NEAR(part.pan - before, 1.0f / 300.0f, 1e-6f);
    for (int i = 0; i < 2000; ++i) part.AdvancePan(1.0f);
    EXPECT_FLOAT_EQ(part.pan, 2.8f);
}

TEST(SprayDotsShown, WholeDotsOnlyAndNeverPastThePath) {
    const struct {
        float count;
        size_t shown;
    } cases[] = {{-3.0f, 0},    {0.0f, 0},     {0.99f, 0},
                 {1.0f, 1},     {199.9f, 199}, {600.0f, 600},
                 {600.5f, 600}, {1e30f, 600},  {std::numeric_limits<float>::quiet_NaN(), 0}};
    // The count is rounded down and capped at the path length: 199.9 shows 199, both 600.5 and
    // 1e30 show 600, and negative or NaN counts show none.
    for (const auto& c : cases) EXPECT_EQ(SprayDotsShown(c.count, 600), c.shown) << c.count;
    EXPECT_EQ(SprayDotsShown(5.0f, 0), 0u);
}

class Part9Frames : public GlTest {};

// Renders the frame at `time` without moving anything, with `dots` dots shown.
std::vector<uint8_t> FrameWithDots(CPart9& part, int time, float dots) {
    part.sprayCount = dots;
    part.Frame(time, 0.0f, 0);
    GeneratedShow::EndFrame();
    return ReadPixelsRgba(0, 0, 256, 256);
}

struct Change {
    long darker = 0;    // pixels that lost brightness
    long brighter = 0;  // pixels that gained any
};

Change Compare(const std::vector<uint8_t>& after, const std::vector<uint8_t>& before) {
    Change c;
    // Pixels are 4 bytes apart; the sums read RGB and skip alpha.
    for (size_t i = 0; i + 3 < after.size(); i += 4) {
        const int a = after[i] + after[i + 1] + after[i + 2];
        const int b = before[i] + before[i + 1] + before[i + 2];
        // Only a drop of more than 6 in the RGB sum counts as darker, so small rounding
        // differences are ignored, while any gain at all counts as brighter.
        if (a < b - 6) ++c.darker;
        if (a > b) ++c.brighter;
    }
    return c;
}

TEST_F(Part9Frames, DotsDarkenThePictureOnlyWhereItsAlphaIsBelowOne) {
    GLint alphaBits = 0;
    glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
    ASSERT_GT(alphaBits, 0) << "the spray needs destination alpha";
    GeneratedShow show;
    ASSERT_TRUE(show.Load({"CREDITS_BACK", "SPRAY"}));
    CPart9 part(show.context);
    part.Init();

    // 196000: the first path is sprayed; the dots only ever take light away.
    const std::vector<uint8_t> bare = FrameWithDots(part, 196000, 0.0f);
    // 200 dots cover the first path exactly.
    const std::vector<uint8_t> sprayed = FrameWithDots(part, 196000, 200.0f);
    const Change first = Compare(sprayed, bare);
    EXPECT_GT(first.darker, 500);
    // A single brighter pixel would mean the dots add light instead of only taking it away.
    EXPECT_EQ(first.brighter, 0);
    EXPECT_TRUE(CheckNoGlError());
    // The letterbox stays black over the dots.
    EXPECT_EQ(MeanBrightness(0, 0, 256, 20), 0.0);
    EXPECT_EQ(MeanBrightness(0, 236, 256, 20), 0.0);

    // Where the picture is opaque (alpha 1) the same dots leave it as it was: a
    // picture with full alpha everywhere is not darkened at all.
    nTexture* picture = show.textures.FindTexture("CREDITS_BACK");
    ASSERT_NE(picture, nullptr);
    // Every fourth byte from index 3 is alpha; setting all of them to 255 and uploading again
    // makes the picture fully opaque.
    for (size_t i = 3; i < picture->pixels.size(); i += 4) picture->pixels[i] = 255;
    show.textures.Upload("CREDITS_BACK");
    const Change opaque =
        Compare(FrameWithDots(part, 196000, 200.0f), FrameWithDots(part, 196000, 0.0f));
    EXPECT_EQ(opaque.darker, 0);
    EXPECT_TRUE(CheckNoGlError());
}

TEST_F(Part9Frames, WithoutTexturesTheWholePartPlaysWithoutError) {
    GeneratedShow empty;
    empty.view.SetPerspective(kShowFieldOfView, 256, 256, kShowNearPlane, kShowFarPlane);
    CPart9 part(empty.context);
    part.Init();
    for (int time : {188000, 190000, 196000, 205000, 209500}) {
        part.Frame(time, 200.0f, 0);
        GeneratedShow::EndFrame();
    }
    // Steps of 200 drive the count to its cap, the 600 points of all three paths.
    EXPECT_FLOAT_EQ(part.sprayCount, 600.0f);
    EXPECT_TRUE(CheckNoGlError());
}

}  // namespace
