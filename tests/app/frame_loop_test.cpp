/*
 * Tests RenderFrame driving the part sequencer from a fake clock: the show goes on until the clock
 * reaches the end of the show, stops at once when no part is mapped, and draws parts beneath the
 * fades and black bars. The fixture points the clock's source at FakeSource, which returns the
 * file-level fakeNow. Each test therefore sets the show time by assigning fakeNow before calling
 * RenderFrame. The view, clock and fade table are wired into the sequencer in SetUp, before any
 * test body runs.
 */
#include "app/frame_loop.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>

#include "support/gl_test_context.h"

namespace {

// A part that only clears the screen, so the test sees what the sequencer draws over it.
class ClearingPart : public nPart {
public:
    void Frame(int, float, int) override { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }
};

// Nine parts, one AddMapping call per position 0..8, each passing the position as both of its
// first two arguments.
void RegisterClearingParts(PartSequencer& sequencer) {
    for (int position = 0; position < 9; ++position) {
        sequencer.AddPart(std::make_unique<ClearingPart>());
        sequencer.AddMapping(position, position, 0);
    }
}

// FakeSource takes no arguments, so the time it reports has to live outside the fixture.
uint64_t fakeNow = 0;
uint64_t FakeSource() { return fakeNow; }

class RenderFrameTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        demo.view.SetViewport(256, 256);
        demo.view.SetPerspective(kShowFieldOfView, 256, 256, kShowNearPlane, kShowFarPlane);
        clock.source = FakeSource;
        // Reset before Start so the clock starts from 0 whatever an earlier test left in fakeNow.
        fakeNow = 0;
        clock.Start();
        demo.sequencer.clock = &clock;
        demo.sequencer.fades = &fades;
    }

    DemoSystem demo;
    DemoClock clock;
    FadeTable fades = ShowFadeTable();
};

TEST_F(RenderFrameTest, ShowGoesOnUntilTheClockReachesItsEnd) {
    RegisterClearingParts(demo.sequencer);
    demo.sequencer.InitAll();
    struct Case {
        int time;
        bool goesOn;
    };
    // 209499 still renders and 209500 ends the show, so the end time itself is excluded.
    const Case cases[] = {{0, true}, {100000, true}, {209499, true}, {209500, false}};
    for (const Case& c : cases) {
        fakeNow = static_cast<uint64_t>(c.time);
        EXPECT_EQ(RenderFrame(demo), c.goesOn) << c.time;
    }
    EXPECT_TRUE(CheckNoGlError());
}

TEST_F(RenderFrameTest, ShowEndsWhenNoPartIsMapped) { EXPECT_FALSE(RenderFrame(demo)); }

TEST_F(RenderFrameTest, PartsDrawUnderTheFadesAndBars) {
    RegisterClearingParts(demo.sequencer);
    demo.sequencer.InitAll();
    glClearColor(0.25f, 0.5f, 1.0f, 1.0f);
    // At 5000 ms the centre pixel shows the part's clear colour unchanged: 0.25, 0.5 and 1.0 come
    // back as 64, 128 and 255.
    fakeNow = 5000;
    ASSERT_TRUE(RenderFrame(demo));
    const auto picture = ReadPixelRgba(128, 128);
    EXPECT_EQ(picture[0], 64);
    EXPECT_EQ(picture[1], 128);
    EXPECT_EQ(picture[2], 255);
    // Pixel (128, 250) falls in a bar, which must come out pure black over the part's colour.
    const auto bar = ReadPixelRgba(128, 250);
    EXPECT_EQ(bar[0] + bar[1] + bar[2], 0);
}

}  // namespace
