// The logo collage on llvmpipe with flat test textures: the caption and the
// text where they belong, the mouth plane with its picture, the petals from the
// shared random sequence, the one-time slideshow switch, the backdrop's approach
// windows, and missing scenes or objects drawing the rest.
#include "parts/part2.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <numbers>

#include "parts/first_parts_fixture.h"
#include "timeline/demo_seed.h"

namespace {

class Part2Test : public FirstPartsTest {
protected:
    void SetUp() override {
        FirstPartsTest::SetUp();
        AddEngineTextures();
        // The slideshow's first range: grey pictures that cross-fade into grey.
        for (const char* name : {"BK_BACK_1", "BK_BACK_2", "BK_BACK_3", "BK_BACK_4", "BK_BACK_5"})
            AddTexture(name, {64, 64, 64, 255});
        for (const char* name : {"PRESENT", "BK_TEXT", "VEXO", "BACK"}) AddTexture(name);
        // Transparent flowers and petals keep out of what the tests look at.
        AddTexture("BLUMEN", {0, 0, 0, 0});
        AddTexture("BLUEMCHEN", {0, 0, 0, 0});
        SetFixedSeed(7);
    }

    static void Play(CPart2& part, int from, int to, int stepMs) {
        for (int t = from; t <= to; t += stepMs) part.Frame(t, float(stepMs) * 0.05f, 0);
    }
};

TEST_F(Part2Test, PresentCaptionAt28000AndTextCaptionAt42500) {
    CPart2 part(context);
    part.Init();
    Play(part, 26000, 28000, 40);
    EXPECT_TRUE(CheckNoGlError());
    EXPECT_FLOAT_EQ(part.captionLevel, 1.0f);
    // "PRESENT" across the middle (mirrored a little right), backdrop grey around.
    EXPECT_GT(Mean(60, 124, 140, 8, 0), 230);
    EXPECT_NEAR(Mean(60, 190, 140, 8, 0), 64, 12);

    Play(part, 28040, 42520, 80);
    EXPECT_TRUE(CheckNoGlError());
    EXPECT_FLOAT_EQ(part.textLevel, 1.0f);
    // "BK_TEXT" on the left half, the caption long gone from the middle.
    EXPECT_GT(Mean(20, 147, 80, 6, 0), 200);
    EXPECT_LT(Mean(140, 124, 100, 8, 0), 150);
}

TEST_F(Part2Test, MouthPlaneShowsItsPicture) {
    AddShowScenes(4);
    AddTexture("MUND_KUS.JPG", {255, 0, 0, 255});
    CPart2 part(context);
    part.Init();
    ASSERT_NE(part.mouthObject, nullptr);
    scenes.AdvanceScene(3, 0.0f, true);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    part.DrawExtra(46000, 1.0f, 0);
    EXPECT_TRUE(CheckNoGlError());
    const std::vector<uint8_t> pixels = ReadPixelsRgba(0, 0, 256, 256);
    int red = 0;
    for (size_t i = 0; i < pixels.size(); i += 4)
        if (pixels[i] > 60 && pixels[i + 1] < 20 && pixels[i + 2] < 20) ++red;
    EXPECT_GT(red, 256 * 256 / 50);
}

TEST_F(Part2Test, MouthPictureFollowsTheTimeTableLaterWindowsWinning) {
    const struct {
        int time;
        const char* name;
    } cases[] = {{44999, nullptr},      {45000, "MUND_KUS.JPG"},  {47000, "MUND_HUNGRIG"},
                 {49000, "MUND_OFFEN"}, {50500, "MUND_HUNGRIG2"}, {51500, "MUND_HUNGRIG2"},
                 {51501, "MUND_OFFEN"}, {53500, "MUND_HUNGRIG3"}, {62000, "MUND_HUNGRIG3"},
                 {62001, nullptr}};
    for (const auto& c : cases) {
        const char* name = MouthPictureAt(c.time);
        if (c.name)
            EXPECT_STREQ(name, c.name) << c.time;
        else
            EXPECT_EQ(name, nullptr) << c.time;
    }
}

TEST_F(Part2Test, PetalsComeFromTheSeededSequenceWhichLaterPartsContinue) {
    CPart2 part(context);
    part.Init();
    const int nextDraw = std::rand();
    ASSERT_EQ(part.petals.size(), size_t(kPetalCount));
    for (const nParticle& petal : part.petals) {
        EXPECT_GE(petal.position.x, -1.5f);
        EXPECT_LT(petal.position.x, 1.5f);
        EXPECT_GT(petal.position.y, -1.125f);
        EXPECT_LE(petal.position.y, -0.875f);
        EXPECT_GE(petal.life, 0.0f);
        EXPECT_LT(petal.life, std::numbers::pi_v<float>);
        EXPECT_GE(petal.velocity.y, 0.5f);
        EXPECT_LT(petal.velocity.y, 1.0f);
        EXPECT_GE(petal.decay, 0.75f);
        EXPECT_LT(petal.decay, 1.75f);
    }
    // Five draws per petal, then the sequence goes on where they stopped.
    std::srand(7);
    for (int i = 0; i < 5 * kPetalCount; ++i) std::rand();
    EXPECT_EQ(nextDraw, std::rand());

    CPart2 again(context);
    again.Init();
    for (size_t i = 0; i < part.petals.size(); ++i) {
        EXPECT_EQ(again.petals[i].position.x, part.petals[i].position.x);
        EXPECT_EQ(again.petals[i].life, part.petals[i].life);
    }
}

TEST_F(Part2Test, DeadPetalsStayDead) {
    CPart2 part(context);
    part.Init();
    for (int i = 0; i < 100; ++i) part.Frame(42000, 10.0f, 0);
    for (const nParticle& petal : part.petals) EXPECT_EQ(petal.life, 0.0f);
    EXPECT_TRUE(CheckNoGlError());
}

TEST_F(Part2Test, SlideshowSwitchesOnceAt54000) {
    CPart2 part(context);
    part.Init();
    part.Frame(53980, 1.0f, 0);
    EXPECT_FALSE(part.slideshowSwitched);
    part.Frame(54000, 1.0f, 0);
    EXPECT_TRUE(part.slideshowSwitched);
    EXPECT_EQ(slideshow.first, 5);
    EXPECT_EQ(slideshow.last, 15);
    EXPECT_EQ(slideshow.current, 5);
    EXPECT_TRUE(slideshow.pending);  // the repeated range waits for the slide change
    slideshow.SetRange(0, 4);
    slideshow.Restart();
    part.Frame(54100, 1.0f, 0);
    EXPECT_EQ(slideshow.first, 0);
    EXPECT_FALSE(slideshow.pending);
}

TEST_F(Part2Test, BackdropWindowsStopAtTheirTargets) {
    CPart2 part(context);
    part.Init();
    for (int i = 0; i < 10; ++i) part.Draw(35000, 20.0f, 1);
    EXPECT_EQ(part.backdropScale, 2.6f);
    EXPECT_EQ(part.backdropPosition.x, -2.16f);
    EXPECT_EQ(part.backdropPosition.y, -0.69f);
    EXPECT_EQ(part.picturePositions[3].x, -0.7f);
    // A step of 0 moves nothing.
    part.Draw(43000, 0.0f, 1);
    EXPECT_EQ(part.backdropScale, 2.6f);
    // Already past the target in the step's direction: set to the target at once,
    // while the scale only takes its small step.
    part.Draw(55000, 0.01f, 1);
    EXPECT_EQ(part.backdropPosition.x, -0.25f);
    EXPECT_FLOAT_EQ(part.backdropScale, 2.6f - 0.01f / 50);
}

// Scene 3 holding no "Ebene01" (scene 2 in its place), then no scene 3 at all.
TEST_F(Part2Test, MissingMouthObjectOrSceneDrawsTheRest) {
    for (int index : {0, 1, 2, 2}) AddShowScene(index);
    CPart2 withoutMouth(context);
    withoutMouth.Init();
    EXPECT_EQ(withoutMouth.mouthObject, nullptr);
    Play(withoutMouth, 45900, 46000, 100);
    EXPECT_TRUE(CheckNoGlError());

    scenes.FreeScenes();
    AddShowScenes(3);
    CPart2 withoutScene(context);
    withoutScene.Init();
    EXPECT_EQ(withoutScene.mouthScene, nullptr);
    Play(withoutScene, 41900, 42000, 100);
    EXPECT_TRUE(CheckNoGlError());
}

}  // namespace
