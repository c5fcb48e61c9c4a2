// The slideshow part on llvmpipe with flat test textures: the caption already at
// full level when it shows (its fade-in window opens at 6200), the depth mask
// writing depth and no colour, the first-frame restart and the two one-shot
// slideshow calls, and missing scenes or objects drawing the rest.
#include "parts/part3.h"

#include <gtest/gtest.h>

#include <vector>

#include "parts/first_parts_fixture.h"

namespace {

class Part3Test : public FirstPartsTest {
protected:
    void SetUp() override {
        FirstPartsTest::SetUp();
        AddEngineTextures();
        for (const char* name : {"BK_BACK_1", "BK_BACK_2", "BK_BACK_3", "BK_BACK_4", "BK_BACK_5",
                                 "PK_BACK_1", "PK_BACK_11"})
            AddTexture(name, {64, 64, 64, 255});
        AddTexture("PLANTSCHKUH");
    }

    static void Play(CPart3& part, int from, int to, int stepMs) {
        for (int t = from; t <= to; t += stepMs) part.Frame(t, float(stepMs) * 0.05f, 0);
    }
};

TEST_F(Part3Test, BackdropFirstThenCaptionAtFullLevelFrom61500) {
    CPart3 part(context);
    part.Init();
    Play(part, 57000, 60000, 50);
    EXPECT_TRUE(CheckNoGlError());
    EXPECT_FLOAT_EQ(part.captionLevel, 1.0f);  // risen long before it is drawn
    EXPECT_NEAR(Mean(20, 165, 100, 15, 0), 64, 10);
    Play(part, 60050, 61500, 50);
    EXPECT_GT(Mean(20, 165, 100, 15, 0), 240);
    EXPECT_NEAR(Mean(20, 60, 100, 15, 0), 64, 10);
    Play(part, 61550, 64500, 50);
    EXPECT_EQ(part.captionLevel, 0.0f);
}

TEST_F(Part3Test, DepthMaskWritesDepthAndNoColour) {
    AddShowScenes(5);
    CPart3 part(context);
    part.Init();
    ASSERT_NE(part.lineObject, nullptr);
    scenes.AdvanceScene(4, 0.0f, true);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    part.DrawExtra(61000, 1.0f, 0);
    EXPECT_TRUE(CheckNoGlError());
    std::vector<float> depth(256 * 256);
    glReadPixels(0, 0, 256, 256, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
    int masked = 0;
    for (float d : depth) masked += d < 1.0f;
    EXPECT_GT(masked, 256 * 256 / 50);
    for (int channel = 0; channel < 3; ++channel) EXPECT_EQ(Mean(0, 0, 256, 256, channel), 0);
}

TEST_F(Part3Test, FirstFrameRestartAndOneShotCallsHappenOnce) {
    CPart3 part(context);
    part.Init();
    slideshow.SetRange(5, 15);
    part.Frame(57000, 1.0f, 0);
    EXPECT_FALSE(part.firstFrame);
    EXPECT_EQ(slideshow.first, 5);
    EXPECT_FALSE(slideshow.pending);
    slideshow.SetRange(0, 4);
    part.Frame(57020, 1.0f, 0);
    EXPECT_TRUE(slideshow.pending);  // no second restart took the range

    part.Frame(64500, 1.0f, 0);
    EXPECT_TRUE(part.rangeSwitched);
    EXPECT_EQ(slideshow.pendingFirst, 16);
    EXPECT_EQ(slideshow.pendingLast, 17);
    slideshow.SetRange(0, 4);
    part.Frame(64520, 1.0f, 0);
    EXPECT_EQ(slideshow.pendingFirst, 0);

    slideshow.SetRange(16, 17);
    part.Frame(65500, 1.0f, 0);
    EXPECT_TRUE(part.restarted);
    EXPECT_EQ(slideshow.first, 16);
    EXPECT_EQ(slideshow.current, 16);
    slideshow.SetRange(0, 4);
    part.Frame(65520, 1.0f, 0);
    EXPECT_EQ(slideshow.first, 16);
}

TEST_F(Part3Test, BackdropApproachesItsTargets) {
    CPart3 part(context);
    for (int i = 0; i < 20; ++i) part.Draw(60500, 10.0f, 0);
    EXPECT_EQ(part.backdropScale, 1.5f);
    EXPECT_EQ(part.backdropPosition.x, 0.0f);
    EXPECT_EQ(part.backdropPosition.y, 0.2f);
    for (int i = 0; i < 40; ++i) part.Draw(66000, 10.0f, 0);
    EXPECT_EQ(part.backdropScale, 3.0f);
}

// Scene 4 holding no "Linie02" (scene 2 in its place), then no scene 4 at all.
TEST_F(Part3Test, MissingLineObjectOrSceneDrawsTheRest) {
    for (int index : {0, 1, 2, 3, 2}) AddShowScene(index);
    CPart3 withoutLine(context);
    withoutLine.Init();
    EXPECT_EQ(withoutLine.lineObject, nullptr);
    Play(withoutLine, 61400, 61500, 50);
    EXPECT_TRUE(CheckNoGlError());

    scenes.FreeScenes();
    AddShowScenes(4);
    CPart3 withoutScene(context);
    withoutScene.Init();
    EXPECT_EQ(withoutScene.lineScene, nullptr);
    Play(withoutScene, 57000, 61500, 100);
    EXPECT_TRUE(CheckNoGlError());
    EXPECT_GT(Mean(20, 165, 100, 15, 0), 240);  // the caption over the backdrop
    EXPECT_NEAR(Mean(20, 60, 100, 15, 0), 64, 10);
}

}  // namespace
