#include "parts/part5.h"

#include <gtest/gtest.h>

#include "parts/generated_show.h"
#include "support/gl_test_context.h"

namespace {

TEST(Part5Beats, OneBeatTimePerFrameAndNothingAfterTheSixth) {
    GeneratedShow show;
    CPart5 part(show.context);
    part.UpdateBeat(97839);
    EXPECT_EQ(part.beatPosition, 0);
    EXPECT_FLOAT_EQ(part.playbackDivisor, 1.25f);

    // Far past every beat time: each frame consumes exactly one.
    for (int position = 1; position <= kPulseBeatCount; ++position) {
        part.playbackDivisor = 1.4f;
        part.captionLevel = 0.3f;
        part.captionScale = 2.0f;
        part.UpdateBeat(200000);
        EXPECT_EQ(part.beatPosition, position);
        const bool event = position < kPulseBeatCount;  // the sixth lies past the flags
        EXPECT_FLOAT_EQ(part.playbackDivisor, event ? 0.5f : 1.4f) << position;
        EXPECT_FLOAT_EQ(part.captionLevel, event ? 1.0f : 0.3f) << position;
        EXPECT_FLOAT_EQ(part.captionScale, event ? 1.0f : 2.0f) << position;
    }
    part.UpdateBeat(200000);
    EXPECT_EQ(part.beatPosition, kPulseBeatCount);
    EXPECT_FLOAT_EQ(part.playbackDivisor, 1.4f);
}

class Part5Frames : public GlTest {};

constexpr unsigned kBootScene = 1;

// Frames of `ms` milliseconds from `from` up to and including `to`.
void Play(CPart5& part, int from, int to, int ms = 20) {
    for (int time = from; time <= to; time += ms) {
        part.Frame(time, float(ms) * 0.05f, 0);
        GeneratedShow::EndFrame();
    }
}

// The caption at (0, 0.2, -1.1), in the 256 x 256 window.
constexpr int kCaption[4] = {100, 152, 56, 10};

TEST_F(Part5Frames, BeatFlashesTheCaptionAndRunsTheSceneFast) {
    GeneratedShow show;
    ASSERT_TRUE(show.Load({"SR_BACK_1", "SR_BACK_2", "SR_BACK_3", "PULLOVERSCHWEIN", "RINDE.JPG",
                           "STIEFEL1.JPG", "STIEFEL2.JPG", "FLUMMSEL.JPG"}));
    // The range the previous section leaves.
    show.slideshow.SetRange(18, 20);
    show.slideshow.Restart();
    CPart5 part(show.context);
    part.Init();
    nScene* scene = show.scenes.at(kBootScene);
    ASSERT_NE(scene, nullptr);

    Play(part, 97700, 97820);
    const double before = MeanBrightness(kCaption[0], kCaption[1], kCaption[2], kCaption[3]);
    // Each frame moves the scene twice: by 1e-6 / divisor offscreen, by step / divisor on screen.
    const float frameBefore = scene->currentFrame;
    const float divisor = part.playbackDivisor;
    part.Frame(97840, 1.0f, 0);
    GeneratedShow::EndFrame();
    EXPECT_EQ(part.beatPosition, 1);
    EXPECT_NEAR(scene->currentFrame - frameBefore, 1.0f / 0.5f + 1e-6f / 0.5f, 1e-3f);
    EXPECT_GT(divisor, 1.25f);
    const double flashed = MeanBrightness(kCaption[0], kCaption[1], kCaption[2], kCaption[3]);
    EXPECT_GT(flashed, before + 30.0) << before << " -> " << flashed;
    EXPECT_TRUE(CheckNoGlError());

    // Long after the flash the caption has faded and zoomed to its full size.
    Play(part, 97940, 100000, 100);
    EXPECT_FLOAT_EQ(part.captionLevel, 0.0f);
    EXPECT_FLOAT_EQ(part.captionScale, 4.0f);
    EXPECT_FLOAT_EQ(part.playbackDivisor, 1.45f);
    const double faded = MeanBrightness(kCaption[0], kCaption[1], kCaption[2], kCaption[3]);
    EXPECT_LT(faded, flashed - 30.0);
    EXPECT_TRUE(CheckNoGlError());
}

TEST_F(Part5Frames, WithoutItsSceneThePartDrawsTheRest) {
    GeneratedShow sparse;
    sparse.post.SetupPrograms();
    sparse.sequencer.offscreenWidth = sparse.sequencer.offscreenHeight = 256;
    sparse.view.SetPerspective(kShowFieldOfView, 256, 256, kShowNearPlane, kShowFarPlane);
    sparse.slideshow.Setup();
    CPart5 part(sparse.context);
    part.Init();
    for (int time : {97000, 97840, 109600, 112000}) {
        part.Frame(time, 1.0f, 0);
        GeneratedShow::EndFrame();
    }
    EXPECT_EQ(sparse.scenes.CurrentScene(), nullptr);
    EXPECT_TRUE(CheckNoGlError());
}

}  // namespace
