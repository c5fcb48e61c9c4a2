// The opening on llvmpipe with flat test textures over the generated scenes:
// the ball, count-in word and title where they belong, the behaviours the
// picture depends on (title fade in both passes, ball scroll twice a frame, the
// one-time word reset) and missing scenes or objects drawing the rest.
#include "parts/part1.h"

#include <gtest/gtest.h>

#include "parts/first_parts_fixture.h"

namespace {

class Part1Test : public FirstPartsTest {
protected:
    void SetUp() override {
        FirstPartsTest::SetUp();
        AddEngineTextures();
        for (const char* name :
             {"DISKOKUGEL", "EINSZWEI", "PLATTENTELLER", "PLATTENPRAESIDENT", "STERN"})
            AddTexture(name);
        // Black beams add nothing, so what the tests look at stays apart from them.
        AddTexture("SCHEINWERFER", {0, 0, 0, 0});
    }

    // Frames every `stepMs` from `from` to `to`, both included.
    static void Play(CPart1& part, int from, int to, int stepMs) {
        for (int t = from; t <= to; t += stepMs) part.Frame(t, float(stepMs) * 0.05f, 0);
    }
};

TEST_F(Part1Test, BallShowsAboveTheCentreOverTheSky) {
    AddShowScenes(3);
    CPart1 part(context);
    part.Init();
    ASSERT_NE(part.ballObject, nullptr);
    Play(part, 0, 200, 20);
    EXPECT_TRUE(CheckNoGlError());
    const double sky = Mean(0, 0, 30, 30, 0);
    EXPECT_NEAR(sky, 0.25 * 255, 3);
    EXPECT_GT(Mean(113, 150, 30, 30, 0), sky + 40);
}

TEST_F(Part1Test, CountInWordAt1500AndTitleAt12000StandOutOfTheSky) {
    CPart1 part(context);
    part.Init();
    Play(part, 1000, 1500, 20);
    // The word quad covers the middle of the picture, well above the sky's red.
    EXPECT_GT(Mean(118, 100, 20, 60, 0), 0.25 * 255 + 60);
    Play(part, 1520, 12000, 40);
    EXPECT_TRUE(CheckNoGlError());
    // Both title pieces have arrived: a white band across the middle, sky above.
    EXPECT_NEAR(part.titleLeftOffset, -0.395f, 1e-6f);
    EXPECT_GT(Mean(40, 124, 176, 8, 0), 240);
    EXPECT_LT(Mean(40, 200, 176, 8, 0), 0.25 * 255 + 30);
}

TEST_F(Part1Test, TitleFadesInBothPassesAndSlidesOnlyOffscreen) {
    CPart1 part(context);
    part.Draw(17000, 1.0f, 0);
    EXPECT_FLOAT_EQ(part.titleLeftOffset, -1.5f);
    EXPECT_FLOAT_EQ(part.titleRightOffset, 1.5f);
    EXPECT_FLOAT_EQ(part.titleBrightness, 0.95f);
    part.Draw(17000, 1.0f, 1);
    EXPECT_FLOAT_EQ(part.titleLeftOffset, -1.5f + 1.0f / 70);
    EXPECT_FLOAT_EQ(part.titleRightOffset, 1.5f - 1.0f / 70);
    EXPECT_FLOAT_EQ(part.titleBrightness, 0.9f);
    // Before 12000 only the left piece moves.
    CPart1 early(context);
    early.Draw(11000, 1.0f, 1);
    EXPECT_FLOAT_EQ(early.titleRightOffset, 1.5f);
    EXPECT_FLOAT_EQ(early.titleBrightness, 1.0f);
}

TEST_F(Part1Test, BallScrollAdvancesTwicePerFrameAndAStepOfZeroMovesNothing) {
    AddShowScenes(3);
    CPart1 part(context);
    part.Init();
    part.Frame(18000, 2.0f, 0);
    EXPECT_FLOAT_EQ(part.ballScroll, -2 * 2.0f / 400);
    const CPart1 before = part;
    part.Frame(18000, 0.0f, 0);
    EXPECT_EQ(part.ballScroll, before.ballScroll);
    EXPECT_EQ(part.titleBrightness, before.titleBrightness);
    EXPECT_EQ(part.starScale, before.starScale);
    EXPECT_EQ(part.plateLift, before.plateLift);
}

TEST_F(Part1Test, WordsResetOnceEvenAfterAJumpPast2200) {
    CPart1 part(context);
    part.Draw(1500, 1.0f, 0);
    EXPECT_EQ(part.wordCycle, 0);
    EXPECT_FLOAT_EQ(part.wordABrightness, 0.75f - 1.0f / 30);
    part.Draw(5800, 1.0f, 0);  // the clock jumped past 2200
    EXPECT_EQ(part.wordCycle, 1);
    EXPECT_FLOAT_EQ(part.wordAScale, 1.0f + 1.0f / 70);  // reset, then the cycle 1 step
    part.wordAScale = 3.0f;
    part.Draw(5900, 0.0f, 0);
    EXPECT_FLOAT_EQ(part.wordAScale, 3.0f);
}

TEST_F(Part1Test, LimitsHoldOverLongSteps) {
    CPart1 part(context);
    for (int i = 0; i < 20; ++i) part.Frame(10000, 10.0f, 0);
    EXPECT_FLOAT_EQ(part.plateLift, 1.1f);
    EXPECT_FLOAT_EQ(part.titleLeftOffset, -0.395f);
    for (int i = 0; i < 40; ++i) part.Frame(19000, 10.0f, 0);
    EXPECT_EQ(part.starAlpha, 0.0f);
    for (int i = 0; i < 40; ++i) part.Frame(7000, 10.0f, 0);
    EXPECT_EQ(part.wordABrightness, 0.0f);
    EXPECT_EQ(part.wordBBrightness, 0.0f);
}

// Scene 2 without "Kugel01" (scene 0 in its place), then no scenes at all: the
// rest of the part still draws.
TEST_F(Part1Test, MissingBallOrScenesDrawTheRest) {
    for (int i = 0; i < 3; ++i) AddShowScene(0);
    CPart1 withoutBall(context);
    withoutBall.Init();
    EXPECT_EQ(withoutBall.ballObject, nullptr);
    Play(withoutBall, 9800, 10000, 100);
    EXPECT_TRUE(CheckNoGlError());

    scenes.FreeScenes();
    CPart1 withoutScenes(context);
    withoutScenes.Init();
    EXPECT_EQ(withoutScenes.ballScene, nullptr);
    withoutScenes.titleLeftOffset = -0.395f;
    withoutScenes.titleRightOffset = 0.395f;
    Play(withoutScenes, 11900, 12000, 100);
    EXPECT_TRUE(CheckNoGlError());
    EXPECT_GT(Mean(40, 124, 176, 8, 0), 200);  // the title is drawn all the same
}

}  // namespace
