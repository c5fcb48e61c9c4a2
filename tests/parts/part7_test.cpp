/*
 * Tests for CPart7: a ping-pong picture sequence, one flying shard per bottle face drawn from the
 * running rand sequence, shard progress gated by time and the flag argument, and rendered frames.
 * The shard tests use a scene list whose index 6 holds the bottle scene. The GL fixture installs
 * ResolvePath as the scene path resolver for each test and clears it afterwards. Rendered checks
 * compare two frames drawn at step 0 that differ in one thing, such as the shards being present or
 * the figure's position, so any change in the pixels comes from that thing.
 */
#include "parts/part7.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "parts/generated_show.h"
#include "parts/unit_random.h"
#include "resources/path_resolver.h"
#include "scene3ds/library.h"
#include "support/gl_test_context.h"

namespace {

// The scene list with only the bottle scene at its index 6; 0 to 5 are files that
// do not exist, which the list keeps as empty scenes.
void AddBottleScene(SceneList& scenes) {
    for (int i = 0; i < 6; ++i) scenes.AddScene("no_such_scene.3ds", 0, 0, 0);
    scenes.AddScene((BinaryDir() / "show" / "DATA" / "scene6.3ds").string(), 0, 0, 0);
}

TEST(Part7Pictures, PingPongThroughFiveImagesWithABadgeResetAtEveryFlip) {
    GeneratedShow show;
    CPart7 part(show.context);
    // Each flip moves one step and turns at 4 and at 0: 1 up to 4, back down to 0, then up again.
    const int expected[] = {1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 4, 3};
    for (int index : expected) {
        // The badge values are set to other values before every flip to show that each flip puts
        // them back to 1 and -0.1.
        part.badgeLevel = 0.2f;
        part.badgeHeight = 0.4f;
        for (int call = 1; call < 20; ++call) ASSERT_FALSE(part.AdvancePicture(1.0f));
        ASSERT_TRUE(part.AdvancePicture(1.0f)) << "a flip every 20 steps, 0.4 s";
        EXPECT_EQ(part.pictureIndex, index);
        EXPECT_EQ(part.pictureTimer, 0.0f);
        EXPECT_EQ(part.badgeLevel, 1.0f);
        EXPECT_EQ(part.badgeHeight, -0.1f);
    }
    // The last move, from 4 to 3, leaves the direction pointing down.
    EXPECT_EQ(part.pictureDirection, -1);
}

TEST(Part7Shards, OneShardPerFaceDrawnFromTheRunningRandomSequence) {
    SetScenePathResolver(nullptr);
    GeneratedShow show;
    AddBottleScene(show.scenes);
    const nObject* bottle = show.scenes.at(6)->ObjectByName("Linie01");
    ASSERT_NE(bottle, nullptr);
    ASSERT_GT(bottle->faceCount, 1000);

    std::srand(77);
    // One draw past five per face is kept to check that Init takes no more than that.
    std::vector<float> draws(size_t(bottle->faceCount) * 5 + 1);
    for (float& r : draws) r = UnitRandom();
    std::srand(77);  // Init does not seed: it continues this sequence
    CPart7 part(show.context);
    part.Init();
    ASSERT_EQ(part.shards.size(), size_t(bottle->faceCount));
    for (size_t f : {size_t(0), part.shards.size() - 1}) {
        const nShard& s = part.shards[f];
        // Face f uses draws 5f to 5f + 4 in order; for the last face these end at 5 * faceCount -
        // 1, which leaves draws.back() as the next value the generator should give.
        const float* r = &draws[f * 5];
        // x and z are centred by subtracting 0.5 before doubling, while y adds 0.1, so y comes out
        // higher than x or z for the same draw.
        EXPECT_FLOAT_EQ(s.direction.x, (r[0] - 0.5f) * 2.0f) << f;
        EXPECT_FLOAT_EQ(s.direction.y, (r[1] + 0.1f) * 2.0f) << f;
        EXPECT_FLOAT_EQ(s.direction.z, (r[2] - 0.5f) * 2.0f) << f;
        EXPECT_FLOAT_EQ(s.speed, r[3] + 0.5f) << f;
        EXPECT_FLOAT_EQ(s.spin, r[4] + 0.5f) << f;
        EXPECT_EQ(s.progress, 0.0f);
    }
    EXPECT_FLOAT_EQ(UnitRandom(), draws.back()) << "five draws per face, no more";
    part.Release();
    EXPECT_TRUE(part.shards.empty());
}

TEST(Part7Shards, WithoutTheBottleNothingIsDrawnFromTheGenerator) {
    GeneratedShow show;
    std::srand(5);
    // After reseeding, a later rand() equals this first value only if Init drew nothing in
    // between.
    const int expected = std::rand();
    std::srand(5);
    CPart7 part(show.context);
    part.Init();
    EXPECT_TRUE(part.shards.empty());
    EXPECT_EQ(std::rand(), expected);
}

class Part7Frames : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // The resolver is installed for each test and cleared in TearDown, so tests outside this
        // fixture see none.
        SetScenePathResolver(ResolvePath);
    }
    void TearDown() override { SetScenePathResolver(nullptr); }
};

TEST_F(Part7Frames, ShardsMoveOnlyInFlagOneCallsFrom156400) {
    GeneratedShow show;
    show.view.SetPerspective(kShowFieldOfView, 256, 256, kShowNearPlane, kShowFarPlane);
    AddBottleScene(show.scenes);
    CPart7 part(show.context);
    part.Init();
    ASSERT_FALSE(part.shards.empty());
    const struct {
        int time;
        float step;
        int flag;
        float progress;
    } calls[] = {{156399, 1.0f, 1, 0.0f},  {156400, 1.0f, 0, 0.0f},  {171000, 1.0f, 0, 0.0f},
                 {156400, 2.0f, 1, 40.0f}, {159000, 0.5f, 1, 50.0f}, {171000, 1e-7f, 0, 50.0f}};
    // The calls share one part, so progress adds up. Before 156400, or with flag 0, nothing moves;
    // at 156400, step 2 with flag 1 gives 40 and step 0.5 then adds 10 to reach 50, a rate of 20
    // per unit step. The last row shows that flag 0 still blocks even a tiny step.
    for (const auto& c : calls) {
        part.DrawExtra(c.time, c.step, c.flag);
        // Front and back are the first and last faces; both must move by the same amount.
        EXPECT_FLOAT_EQ(part.shards.front().progress, c.progress) << c.time;
        EXPECT_FLOAT_EQ(part.shards.back().progress, c.progress) << c.time;
    }
    EXPECT_TRUE(CheckNoGlError());
}

// Brightness change per pixel between two frames, summed, and the part of it in
// the middle third of the picture.
struct Change {
    // Sums of absolute RGB differences; alpha is ignored.
    double total = 0.0, middle = 0.0;
};
Change Compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    Change c;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const size_t i = size_t(y * 256 + x) * 4;
            double d = 0.0;
            for (int k = 0; k < 3; ++k) d += std::abs(int(a[i + k]) - int(b[i + k]));
            c.total += d;
            // The box covers columns 85 to 170 and rows 40 to 215.
            if (x >= 85 && x < 171 && y >= 40 && y < 216) c.middle += d;
        }
    return c;
}

std::vector<uint8_t> Render(CPart7& part, int time) {
    part.Frame(time, 0.0f, 0);
    GeneratedShow::EndFrame();
    return ReadPixelsRgba(0, 0, 256, 256);
}

TEST_F(Part7Frames, BottleStandsThenFliesApartAndTheFigureArrives) {
    GeneratedShow show;
    ASSERT_TRUE(show.Load({"ACTIMEL1.JPG", "A_BACK_1", "A_BACK_2", "A_BACK_3", "A_BACK_4",
                           "ACTIMEL_TEXT", "ACTIMEL2_1", "ONEUP", "MANN", "HAAR2_1.JPG"}));
    CPart7 part(show.context);
    part.Init();
    // Steps of 10 every 200 ms keep the same rate of 20 ms per unit step while playing fewer
    // frames.
    for (int time = 151000; time <= 155000; time += 200) {
        part.Frame(time, 10.0f, 0);
        GeneratedShow::EndFrame();
    }
    // 155000: the whole bottle stands in the middle of the picture.
    std::vector<nShard> shards = part.shards;
    const std::vector<uint8_t> bottle = Render(part, 155000);
    part.shards.clear();
    const std::vector<uint8_t> noBottle = Render(part, 155000);
    const Change standing = Compare(bottle, noBottle);
    EXPECT_GT(standing.middle, 1e6);
    // Over 80% of the change must fall inside the middle box, so the bottle stands centred rather
    // than spread over the frame.
    EXPECT_GT(standing.middle, standing.total * 0.8);
    // The top and bottom 20 rows are expected to be pure black.
    EXPECT_EQ(MeanBrightness(0, 0, 256, 20), 0.0);
    EXPECT_EQ(MeanBrightness(0, 236, 256, 20), 0.0);

    // 158000: the shards have flown 1600 progress units; the middle has emptied.
    part.shards = shards;
    // 1600 is 80 unit steps from 156400 to 158000 at 20 progress each; setting it by hand skips
    // playing those frames.
    for (nShard& shard : part.shards) shard.progress = 1600.0f;
    const std::vector<uint8_t> scattered = Render(part, 158000);
    part.shards.clear();
    const Change flown = Compare(scattered, Render(part, 158000));
    EXPECT_LT(flown.middle, standing.middle * 0.25);
    EXPECT_TRUE(CheckNoGlError());

    // 171000: the figure, moved in to x = -0.65, lies right of the centre in the
    // mirrored view; sending it away changes only that side.
    part.figurePosition = {-0.65f, -0.2f, -1.1f};
    part.figurePulseAngle = 1.0f;
    const std::vector<uint8_t> figure = Render(part, 171000);
    // x = 50 puts the figure far outside the view, giving a frame without it.
    part.figurePosition.x = 50.0f;
    const std::vector<uint8_t> noFigure = Render(part, 171000);
    double right = 0.0, left = 0.0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const size_t i = size_t(y * 256 + x) * 4;
            // Only the red channel is compared here.
            const int d = std::abs(int(figure[i]) - int(noFigure[i]));
            (x >= 128 ? right : left) += d;
        }
    EXPECT_GT(right, 100000.0);
    // Less than 10% on the left means the figure's light stays on its side of the mirrored view.
    EXPECT_LT(left, right * 0.1);
    EXPECT_TRUE(CheckNoGlError());
}

TEST_F(Part7Frames, WithoutScenesOrTexturesTheWholePartPlaysWithoutError) {
    GeneratedShow empty;
    empty.view.SetPerspective(kShowFieldOfView, 256, 256, kShowNearPlane, kShowFarPlane);
    // The offscreen size is set to match the 256 by 256 window.
    empty.sequencer.offscreenWidth = empty.sequencer.offscreenHeight = 256;
    CPart7 part(empty.context);
    part.Init();
    // The times run across the whole part, from the standing bottle through the flying shards and
    // the figure, up to 178000.
    for (int time : {151000, 154600, 156500, 158000, 166000, 169200, 170500, 173500, 178000}) {
        part.Frame(time, 5.0f, 0);
        GeneratedShow::EndFrame();
    }
    EXPECT_TRUE(CheckNoGlError());
}

}  // namespace
