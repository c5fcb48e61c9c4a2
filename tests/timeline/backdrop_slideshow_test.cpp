/*
 * Tests BackdropSlideshow's state after Setup and its mapping from slide numbers to picture names.
 * It checks the timing of cross-fades and slide changes under Advance, and how a range set with
 * SetRange waits for the next change or applies at once on Restart. With a live GL context, it
 * checks the colours DrawAt blends from the current and following slides. The timing tests drive
 * Advance with sequencer steps from StepFor. The draw tests upload flat-coloured textures, so one
 * pixel's colour tells which slides were blended.
 */
#include "timeline/backdrop_slideshow.h"

#include <gtest/gtest.h>

#include <string>

#include "resources/texture_manager.h"
#include "support/gl_test_context.h"

namespace {

// Frame step of the sequencer for a frame of `ms` milliseconds.
float StepFor(int ms) { return float(ms) * 0.05f; }

// One call that more than completes a slide with the set-up timing.
constexpr float kWholeSlide = 1000.0f;

// Returns a slideshow already through Setup, the state every plain test starts from.
BackdropSlideshow Fresh() {
    BackdropSlideshow show;
    show.Setup();
    return show;
}

TEST(BackdropSlideshow, SetupPlaysTheFiveBkPictures) {
    BackdropSlideshow show = Fresh();
    EXPECT_TRUE(show.active);
    EXPECT_FALSE(show.pending);
    EXPECT_EQ(show.first, 0);
    EXPECT_EQ(show.last, 4);
    EXPECT_EQ(show.current, 0);
    EXPECT_FLOAT_EQ(show.fade, 1.0f);
    EXPECT_FLOAT_EQ(show.hold, 0.0f);
    EXPECT_FLOAT_EQ(show.stepDivisor, 25.0f);
    EXPECT_FLOAT_EQ(show.holdLength, 3.0f);
    // Slides 16 and 17 reuse PK pictures, as the next test shows, so the 26 slide numbers 0 to 25
    // need only 24 names.
    EXPECT_EQ(show.names.size(), 24u);
}

TEST(BackdropSlideshow, SequenceMapsSlidesToPictures) {
    const BackdropSlideshow show = Fresh();
    const struct {
        int slide;
        const char* picture;
    } cases[] = {{0, "BK_BACK_1"},  {4, "BK_BACK_5"},   {5, "PK_BACK_1"},  {15, "PK_BACK_11"},
                 {16, "PK_BACK_1"}, {17, "PK_BACK_11"}, {18, "SR_BACK_1"}, {20, "SR_BACK_3"},
                 {21, "A_BACK_1"},  {24, "A_BACK_4"},   {25, "PG_BACK_1"}};
    for (const auto& c : cases)
        EXPECT_EQ(std::string(show.PictureOf(c.slide)), c.picture) << c.slide;
    // Numbers outside 0 to 25 have no picture and give null.
    EXPECT_EQ(show.PictureOf(-1), nullptr);
    EXPECT_EQ(show.PictureOf(26), nullptr);
}

TEST(BackdropSlideshow, LoopsOverItsRangeOneChangePerAdvance) {
    BackdropSlideshow show = Fresh();
    // Five slides, 0 to 4, so the change after 4 wraps back to 0.
    const int expected[] = {1, 2, 3, 4, 0, 1};
    for (int slide : expected) {
        show.Advance(kWholeSlide);
        EXPECT_EQ(show.current, slide);
        EXPECT_FLOAT_EQ(show.hold, 0.0f);
        EXPECT_FLOAT_EQ(show.fade, 1.0f);
        EXPECT_FALSE(show.fadeDone);
    }
}

// Traced from the expected values: StepFor(10) is 0.5, and with stepDivisor 25 each call moves
// fade and hold by 0.02, so 25 calls give 0.5. A holdLength of 3 then takes 150 calls of 10 ms,
// which is 1500 ms.
TEST(BackdropSlideshow, FadeTakesHalfASecondAndASlideOneAndAHalf) {
    BackdropSlideshow show = Fresh();
    // 250 ms: halfway through the cross-fade.
    for (int i = 0; i < 25; ++i) show.Advance(StepFor(10));
    EXPECT_NEAR(show.fade, 0.5f, 1e-4);
    EXPECT_NEAR(show.hold, 0.5f, 1e-4);
    EXPECT_FALSE(show.fadeDone);
    // 500 ms: the next picture has fully replaced the current one.
    for (int i = 0; i < 25; ++i) show.Advance(StepFor(10));
    EXPECT_NEAR(show.fade, 0.0f, 1e-4);
    EXPECT_TRUE(show.fadeDone);
    EXPECT_EQ(show.current, 0);
    // 1490 ms: still on the first slide; 1500 ms: the change.
    for (int i = 0; i < 99; ++i) show.Advance(StepFor(10));
    EXPECT_EQ(show.current, 0);
    show.Advance(StepFor(10));
    EXPECT_EQ(show.current, 1);
    EXPECT_FLOAT_EQ(show.fade, 1.0f);
}

TEST(BackdropSlideshow, StepZeroChangesNothing) {
    BackdropSlideshow show = Fresh();
    show.Advance(StepFor(300));
    // A full copy taken before the zero step and compared field by field after it.
    const BackdropSlideshow before = show;
    show.Advance(0.0f);
    EXPECT_EQ(show.current, before.current);
    EXPECT_EQ(show.fade, before.fade);
    EXPECT_EQ(show.hold, before.hold);
    EXPECT_EQ(show.fadeDone, before.fadeDone);
    EXPECT_EQ(show.active, before.active);
}

TEST(BackdropSlideshow, PendingRangeAppliesAtTheNextChangeThenStandsStill) {
    BackdropSlideshow show = Fresh();
    // SetRange while the show is playing only marks the range pending; current and first keep
    // their values until the next change.
    show.Advance(StepFor(100));
    show.SetRange(5, 7);
    EXPECT_TRUE(show.pending);
    EXPECT_EQ(show.first, 0);
    EXPECT_EQ(show.current, 0);

    show.Advance(kWholeSlide);
    EXPECT_EQ(show.first, 5);
    EXPECT_EQ(show.last, 7);
    EXPECT_EQ(show.current, 5);
    EXPECT_FALSE(show.pending);
    // Applying the pending range stops the show, so the following advance stays on slide 5 with
    // hold and fade reset.
    EXPECT_FALSE(show.active);

    show.Advance(kWholeSlide);
    EXPECT_EQ(show.current, 5);
    EXPECT_FLOAT_EQ(show.hold, 0.0f);
    EXPECT_FLOAT_EQ(show.fade, 1.0f);

    // Restart resumes playing inside the new range, so the next change goes from 5 to 6.
    show.Restart();
    EXPECT_TRUE(show.active);
    show.Advance(kWholeSlide);
    EXPECT_EQ(show.current, 6);
}

TEST(BackdropSlideshow, RestartSwitchesAtOnceAndClearsPending) {
    BackdropSlideshow show = Fresh();
    show.Advance(StepFor(700));
    show.SetRange(18, 20);
    // Restart applies the pending range at once instead of waiting for the next change.
    show.Restart();
    EXPECT_EQ(show.current, 18);
    EXPECT_EQ(show.first, 18);
    EXPECT_EQ(show.last, 20);
    EXPECT_FALSE(show.pending);
    EXPECT_FLOAT_EQ(show.fade, 1.0f);
    EXPECT_FLOAT_EQ(show.hold, 0.0f);
    EXPECT_FALSE(show.fadeDone);
    // The later change applies no range and keeps playing.
    show.Advance(kWholeSlide);
    EXPECT_EQ(show.current, 19);
    EXPECT_TRUE(show.active);
}

TEST(BackdropSlideshow, FollowingSlideWrapsAtTheEndOfTheRange) {
    BackdropSlideshow show = Fresh();
    EXPECT_EQ(show.FollowingSlide(), 1);
    show.current = 4;
    EXPECT_EQ(show.FollowingSlide(), 0);
    // In a one-slide range the following slide is the slide itself, and a change keeps showing 25.
    show.SetRange(25, 25);
    show.Restart();
    EXPECT_EQ(show.FollowingSlide(), 25);
    show.Advance(kWholeSlide);
    EXPECT_EQ(show.current, 25);
}

class BackdropSlideshowDrawTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // Only BK_BACK_1, 2 and 5 are needed: the draw tests show slide 0 fading into 1 and slide
        // 4 fading into 0.
        AddFlat("BK_BACK_1", 255, 0, 0);
        AddFlat("BK_BACK_2", 0, 255, 0);
        AddFlat("BK_BACK_5", 0, 0, 255);
        show.Setup();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // Fills every RGBA pixel of the 4 x 4 texture with one opaque colour before uploading it, so
    // any sampled texel has exactly that colour.
    void AddFlat(const char* name, uint8_t r, uint8_t g, uint8_t b) {
        textures.CreateEmptyTexture(name, 4, 4, 0, GL_CLAMP, GL_MODULATE, 0);
        nTexture* t = textures.FindTexture(name);
        for (size_t i = 0; i < t->pixels.size(); i += 4) {
            t->pixels[i] = r, t->pixels[i + 1] = g, t->pixels[i + 2] = b, t->pixels[i + 3] = 255;
        }
        textures.Upload(name);
    }

    TextureManager textures;
    BackdropSlideshow show;
};

// Fade is the current slide's weight: 0.25 of red 255 gives about 64, and 0.75 of green gives
// about 191.
TEST_F(BackdropSlideshowDrawTest, DrawsTheCrossFadeOfCurrentAndFollowingSlide) {
    show.fade = 0.25f;
    show.DrawAt(textures, 0, 0, 0, 1, 0.5f);
    const auto centre = ReadPixelRgba(128, 128);
    EXPECT_NEAR(centre[0], 64, 2);
    EXPECT_NEAR(centre[1], 191, 2);
    EXPECT_EQ(centre[2], 0);
    // Half size 1.3 x 0.65 at scale 0.5: x within +-0.65, y within +-0.325.
    EXPECT_EQ(ReadPixelRgba(128, 128 + 50), (std::array<uint8_t, 4>{0, 0, 0, 255}));
    // Taking one unit as 128 pixels of the 256-pixel viewport, the picture's edges sit about 83
    // pixels across and 42 up from the centre. That puts 50 up and 90 across outside the picture
    // and 75 across inside it.
    EXPECT_NE(ReadPixelRgba(128 + 75, 128)[1], 0);
    EXPECT_EQ(ReadPixelRgba(128 + 90, 128), (std::array<uint8_t, 4>{0, 0, 0, 255}));
    // DrawAt has to leave blending switched off after drawing the blended slides.
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

TEST_F(BackdropSlideshowDrawTest, LastSlideFadesIntoTheFirstOfTheRange) {
    // Slide 4 is the last of the 0 to 4 range, so it blends with slide 0: half blue and half red,
    // about 128 each.
    show.current = 4;
    show.fade = 0.5f;
    show.DrawAt(textures, 0, 0, 0, 1, 0.5f);
    const auto centre = ReadPixelRgba(128, 128);
    EXPECT_NEAR(centre[0], 128, 2);
    EXPECT_EQ(centre[1], 0);
    EXPECT_NEAR(centre[2], 128, 2);
}

}  // namespace
