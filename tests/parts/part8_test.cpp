/*
 * Tests for CPart8: a 100-point spray path, a dollar that rises and then swings, a flare whose
 * colour follows its angle, and rendered frames. The pure tests call Init or the Advance methods
 * on a fresh part and read the public state. The GL tests play frames with a scene path resolver
 * installed, then render twice at step 0, changing one field between the renders, to measure where
 * the light it adds lands.
 */
#include "parts/part8.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "parts/generated_show.h"
#include "resources/path_resolver.h"
#include "scene3ds/library.h"
#include "support/gl_test_context.h"

namespace {

TEST(Part8Path, HundredPointsSwingingDownFrom0147To015) {
    GeneratedShow show;
    CPart8 part(show.context);
    part.Init();
    ASSERT_EQ(part.sprayPoints.size(), 100u);
    // The first point is one 0.33 step along the swing, scaled by 0.75 and shifted by 0.25; the
    // height runs from 0.147 down to -0.15, at a fixed depth of -1.1.
    EXPECT_NEAR(part.sprayPoints.front().x, std::sin(1.570796f + 0.33f) * 0.75f + 0.25f, 1e-6f);
    EXPECT_NEAR(part.sprayPoints.front().y, 0.147f, 1e-6f);
    EXPECT_NEAR(part.sprayPoints.back().y, -0.15f, 1e-5f);
    EXPECT_FLOAT_EQ(part.sprayPoints.back().z, -1.1f);
}

TEST(Part8Dollar, SwingsOnlyOnceItHasRisenToZero) {
    GeneratedShow show;
    CPart8 part(show.context);
    for (int i = 0; i < 21; ++i) part.AdvanceDollar(1.0f);
    EXPECT_NEAR(part.dollarPosition.y, -0.01f, 1e-5f);
    // The phase stays at zero while the dollar is still below zero.
    EXPECT_EQ(part.dollarPhase, 0.0f);
    part.AdvanceDollar(1.0f);  // reaches 0 and swings in the same call
    EXPECT_EQ(part.dollarPosition.y, 0.0f);
    EXPECT_FLOAT_EQ(part.dollarPhase, 0.1f);
    part.AdvanceDollar(0.0f);  // the offscreen pass moves nothing
    EXPECT_FLOAT_EQ(part.dollarPhase, 0.1f);
    // The swing grows by 0.1 per unit step, so a step of 2 adds 0.2 to reach 0.3.
    part.AdvanceDollar(2.0f);
    EXPECT_FLOAT_EQ(part.dollarPhase, 0.3f);
}

TEST(Part8Flare, BrightnessFollowsTheSpinAngle) {
    GeneratedShow show;
    CPart8 part(show.context);
    // Each check reads one channel, and the expected value is the absolute sine of the angle: 1.57
    // gives about 1, and 3.14159 gives about 0.
    part.AdvanceFlare(3.14159f, 1.57f);
    EXPECT_FLOAT_EQ(part.flareAngle, 1.57f);
    EXPECT_NEAR(part.flareColor.r, 1.0f, 1e-5f);
    // The angle is held at 3.14159 instead of reaching 101.57.
    part.AdvanceFlare(3.14159f, 100.0f);
    EXPECT_FLOAT_EQ(part.flareAngle, 3.14159f);
    EXPECT_NEAR(part.flareColor.g, 0.0f, 1e-5f);
    // A negative second argument turns the angle back: 3.14159 - 1 = 2.14159.
    part.AdvanceFlare(0.0f, -1.0f);
    EXPECT_NEAR(part.flareColor.b, std::fabs(std::sin(2.14159f)), 1e-5f);
}

class Part8Frames : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        SetScenePathResolver(ResolvePath);
    }
    void TearDown() override { SetScenePathResolver(nullptr); }
};

// Per-pixel brightness gained from `before` to `after`, summed inside and outside a
// window rectangle.
struct Gain {
    double inside = 0.0, outside = 0.0;
};
// Only gains count, so a pixel that darkened adds nothing; the rectangle includes x0 and y0 and
// excludes x1 and y1.
Gain GainIn(const std::vector<uint8_t>& after, const std::vector<uint8_t>& before, int x0, int y0,
            int x1, int y1) {
    Gain g;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const size_t i = size_t(y * 256 + x) * 4;
            double d = 0.0;
            for (int c = 0; c < 3; ++c) d += std::max(0, int(after[i + c]) - int(before[i + c]));
            (x >= x0 && x < x1 && y >= y0 && y < y1 ? g.inside : g.outside) += d;
        }
    return g;
}

std::vector<uint8_t> Render(CPart8& part, int time) {
    part.Frame(time, 0.0f, 0);
    GeneratedShow::EndFrame();
    return ReadPixelsRgba(0, 0, 256, 256);
}

TEST_F(Part8Frames, DollarGlowsAndTheSprayPaintsOnlyTheTitleLetters) {
    GeneratedShow show;
    ASSERT_TRUE(show.Load({"PG_BACK_1", "PLASTIKGANGSTER", "SPRAY", "DOLLAR", "FLARE"}));
    CPart8 part(show.context);
    part.Init();

    // 181500: the dollar has risen; hung at (-0.43, 0) it lies right of the centre
    // in the mirrored view, upper half. With it out of sight the region darkens.
    for (int time = 178000; time <= 181500; time += 100) {
        // A step of 5 every 100 ms keeps the rate of 20 ms per unit step.
        part.Frame(time, 5.0f, 0);
        GeneratedShow::EndFrame();
    }
    EXPECT_EQ(part.dollarPosition.y, 0.0f);
    const std::vector<uint8_t> withDollar = Render(part, 181500);
    part.dollarPosition.x = 50.0f;
    const std::vector<uint8_t> withoutDollar = Render(part, 181500);
    // The dollar is put back so the spray frames below still include it.
    part.dollarPosition.x = -0.43f;
    const Gain dollar = GainIn(withDollar, withoutDollar, 128, 80, 256, 160);
    EXPECT_GT(dollar.inside, 50000.0);
    EXPECT_LT(dollar.outside, dollar.inside * 0.1);
    EXPECT_TRUE(CheckNoGlError());

    // 184000: 100 dots add paint where the title's alpha is below 1, around the
    // title in the left half; elsewhere the backdrop's full alpha keeps them out.
    part.sprayCount = 0.0f;
    const std::vector<uint8_t> bare = Render(part, 184000);
    part.sprayCount = 100.0f;
    const std::vector<uint8_t> sprayed = Render(part, 184000);
    const Gain spray = GainIn(sprayed, bare, 0, 60, 180, 200);
    EXPECT_GT(spray.inside, 100000.0);
    // Less than 5% of the gain may fall outside the rectangle around the title.
    EXPECT_LT(spray.outside, spray.inside * 0.05);
    EXPECT_EQ(MeanBrightness(0, 0, 256, 20), 0.0);
    EXPECT_EQ(MeanBrightness(0, 236, 256, 20), 0.0);
    EXPECT_TRUE(CheckNoGlError());
}

TEST_F(Part8Frames, WithoutSceneOrTexturesThePartPlaysWithoutError) {
    GeneratedShow empty;
    empty.view.SetPerspective(kShowFieldOfView, 256, 256, kShowNearPlane, kShowFarPlane);
    empty.sequencer.offscreenWidth = empty.sequencer.offscreenHeight = 256;
    CPart8 part(empty.context);
    part.Init();
    for (int time : {178000, 180500, 181500, 182500, 186000, 188000}) {
        // Steps of 200 fill the spray count quickly; it is expected to stop at 100, the number of
        // points on the path.
        part.Frame(time, 200.0f, 0);
        GeneratedShow::EndFrame();
    }
    EXPECT_FLOAT_EQ(part.sprayCount, 100.0f);
    EXPECT_TRUE(CheckNoGlError());
}

}  // namespace
