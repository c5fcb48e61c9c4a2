/*
 * Tests for CPart6, which moves and scales a backdrop along key paths and draws greetings pinned
 * to it, each with a bounce size and a fading level. The pure tests call AdvancePaths,
 * UpdateBounce and UpdateLevel after Init and read the public state. The GL tests play the part in
 * 20 ms ticks, then render one frame twice at step 0, with and without a greeting's level, to see
 * where its light falls.
 */
#include "parts/part6.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "parts/generated_show.h"
#include "support/gl_test_context.h"

namespace {

// Phase that every bounce pair starts from and is reset to; the expected heights below are built
// from it.
constexpr float kStartPhase = 4.712389f;

TEST(Part6Paths, KeysAreMetAndThePathsHoldTheirLastKeys) {
    GeneratedShow show;
    CPart6 part(show.context);
    part.Init();
    ASSERT_EQ(part.positionPath.keys.size(), 19u);
    ASSERT_EQ(part.scalePath.keys.size(), 18u);

    struct Case {
        float step;  // moves the path frame by step / 3
        float frame;
        nVector position;
        float scale;
    } cases[] = {
        {0.0f, 0.0f, {-1.0f, 0.4f, -1.0f}, 2.1f},
        {300.0f, 100.0f, {-1.9f, 0.2f, -1.0f}, 3.6f},
        {2100.0f, 800.0f, {2.5f, 0.2f, -1.0f}, 4.2f},  // past both last keys
        {3000.0f, 1800.0f, {2.5f, 0.2f, -1.0f}, 4.2f},
    };
    // The cases run in order on one part, so the frame adds up: 0, then 100, then 100 + 700 = 800,
    // then 800 + 1000 = 1800; the last two expect the same values because both frames lie past
    // every key.
    for (const Case& c : cases) {
        part.AdvancePaths(c.step);
        EXPECT_FLOAT_EQ(part.pathFrame, c.frame);
        EXPECT_NEAR(part.backdropPosition.x, c.position.x, 1e-5f) << c.frame;
        EXPECT_NEAR(part.backdropPosition.y, c.position.y, 1e-5f) << c.frame;
        EXPECT_NEAR(part.backdropPosition.z, c.position.z, 1e-5f) << c.frame;
        EXPECT_NEAR(part.backdropScale, c.scale, 1e-5f) << c.frame;
    }
    part.Release();
    EXPECT_TRUE(part.positionPath.keys.empty());
    EXPECT_TRUE(part.scalePath.keys.empty());
}

TEST(Part6Bounce, AGreetingOutsideItsBounceWindowResetsThePairForTheNextRow) {
    GeneratedShow show;
    CPart6 part(show.context);
    part.Init();
    const nGreeting& first = kGreetings[0];
    const nGreeting& second = kGreetings[1];
    ASSERT_EQ(first.bouncePair, second.bouncePair);

    // GREETS1 bouncing in [117000, 120000].
    const float h1 = part.UpdateBounce(first, 117000, 1.0f);
    // The expected height is one unit step from the start: the phase has moved 0.2 past
    // kStartPhase and the amplitude has lost 1/85 from 0.8, around a base size of 1.
    EXPECT_NEAR(h1, std::sin(kStartPhase + 0.2f) * (0.8f - 1.0f / 85.0f) + 1.0f, 1e-6f);
    EXPECT_LT(h1, 0.25f);  // it starts at about a fifth of its size
    // 200 steps would take 200/85 off the amplitude, more than its 0.8, so the amplitude must stop
    // at zero rather than go negative.
    for (int i = 0; i < 200; ++i) part.UpdateBounce(first, 119000, 1.0f);
    EXPECT_NEAR(part.bounces[0].amplitude, 0.0f, 1e-6f);

    // At 121000 both rows are drawn: the first resets the pair, the second starts it.
    EXPECT_FLOAT_EQ(part.UpdateBounce(first, 121000, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(part.bounces[0].phase, kStartPhase);
    EXPECT_FLOAT_EQ(part.bounces[0].amplitude, 0.8f);
    // The two rows share one pair, so the second starts from the state the first just reset and
    // repeats h1.
    EXPECT_NEAR(part.UpdateBounce(second, 121000, 1.0f), h1, 1e-6f);

    // GREETS8 has no bounce: fixed size, and neither pair is touched.
    const nBounce pairs[2] = {part.bounces[0], part.bounces[1]};
    EXPECT_FLOAT_EQ(part.UpdateBounce(kGreetings[7], 146000, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(part.bounces[0].phase, pairs[0].phase);
    EXPECT_FLOAT_EQ(part.bounces[1].phase, pairs[1].phase);
}

TEST(Part6Levels, FadeInAndOutInTheirWindowsOnly) {
    GeneratedShow show;
    CPart6 part(show.context);
    part.Init();
    const nGreeting& greeting = kGreetings[7];  // GREETS8, level 2
    // One millisecond before the fade window, so the level stays exactly zero.
    part.UpdateLevel(greeting, 145999, 5.0f);
    EXPECT_EQ(part.levels[1], 0.0f);
    part.UpdateLevel(greeting, 146000, 5.0f);
    // One step of 5 gives 0.25, a rate of 0.05 per unit step, and only this greeting's own level
    // moves.
    EXPECT_FLOAT_EQ(part.levels[1], 0.25f);
    EXPECT_EQ(part.levels[0], 0.0f);
    for (int i = 0; i < 10; ++i) part.UpdateLevel(greeting, 146750, 5.0f);
    EXPECT_FLOAT_EQ(part.levels[1], 1.0f);
    part.UpdateLevel(greeting, 148000, 5.0f);
    EXPECT_FLOAT_EQ(part.levels[1], 1.0f);
    part.UpdateLevel(greeting, 149000, 5.0f);
    // One step of 5 into the fade-out takes 0.25 off.
    EXPECT_FLOAT_EQ(part.levels[1], 0.75f);
}

class Part6Frames : public GlTest {};

// Ticks are 20 ms apart with step 1; EndFrame closes each frame before the next one.
void Play(CPart6& part, int from, int to) {
    for (int time = from; time <= to; time += 20) {
        part.Frame(time, 1.0f, 0);
        GeneratedShow::EndFrame();
    }
}

// Renders the frame at `time` again without moving anything (step 0), with and
// without the greeting's level, and checks that the greeting adds light where it
// is pinned on the backdrop.
void ExpectGreetingDrawn(CPart6& part, int row, int time) {
    const nGreeting& greeting = kGreetings[size_t(row)];
    part.Frame(time, 0.0f, 0);
    GeneratedShow::EndFrame();
    const std::vector<uint8_t> with = ReadPixelsRgba(0, 0, 256, 256);
    // The level is put back afterwards so later frames play on unchanged.
    const float level = part.levels[size_t(greeting.level)];
    part.levels[size_t(greeting.level)] = 0.0f;
    part.Frame(time, 0.0f, 0);
    GeneratedShow::EndFrame();
    const std::vector<uint8_t> without = ReadPixelsRgba(0, 0, 256, 256);
    part.levels[size_t(greeting.level)] = level;

    const BrightnessGain gain = GainOver(with, without, 256);
    EXPECT_GT(gain.total, 100000.0) << greeting.texture;
    // Offsets are in backdrop units, the backdrop scale divided by 4.4, so the pin moves and grows
    // with the backdrop; the light's centre may lie up to 12 pixels from it.
    const float unit = part.backdropScale / 4.4f;
    double wx = 0, wy = 0;
    ProjectToWindow(part.backdropPosition.x + unit * greeting.offsetX,
                    part.backdropPosition.y + unit * greeting.offsetY, part.backdropPosition.z, wx,
                    wy);
    EXPECT_NEAR(gain.x, wx, 12.0) << greeting.texture;
    EXPECT_NEAR(gain.y, wy, 12.0) << greeting.texture;
}

TEST_F(Part6Frames, GreetingsAppearPinnedToTheTravellingBackdrop) {
    GeneratedShow show;
    ASSERT_TRUE(show.Load({"GREETS_BACK", "GREETS1", "GREETS2", "GREETS3"}));
    CPart6 part(show.context);
    part.Init();

    Play(part, 113000, 118000);
    EXPECT_FLOAT_EQ(part.levels[0], 1.0f);
    ExpectGreetingDrawn(part, 0, 118000);
    EXPECT_TRUE(CheckNoGlError());

    const nVector earlier = part.backdropPosition;
    Play(part, 118020, 125200);
    EXPECT_NE(part.backdropPosition.x, earlier.x);  // the backdrop travels
    EXPECT_FLOAT_EQ(part.levels[1], 1.0f);
    ExpectGreetingDrawn(part, 2, 125200);
    EXPECT_TRUE(CheckNoGlError());
}

TEST_F(Part6Frames, MissingTexturesDrawNothingAndRaiseNoError) {
    GeneratedShow sparse;
    // No textures are loaded, so the projection is set by hand for the 256 by 256 frame.
    sparse.view.SetPerspective(kShowFieldOfView, 256, 256, kShowNearPlane, kShowFarPlane);
    CPart6 part(sparse.context);
    part.Init();
    for (int time : {113000, 117000, 121000, 146000, 151000}) {
        part.Frame(time, 1.0f, 0);
        GeneratedShow::EndFrame();
    }
    EXPECT_TRUE(CheckNoGlError());
}

}  // namespace
