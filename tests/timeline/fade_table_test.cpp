/*
 * Tests FadeTable drawing with a live GL context: each frame is cleared to the window's blue, the
 * fades are drawn for one time, and the centre pixel is read, so each row's blended colour can be
 * checked against known numbers. The tests cover ShowFadeTable's timing, rows that end or are
 * jumped past, equal alphas, and the GL state DrawFades leaves behind.
 */
#include "timeline/fade_table.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "render/view_state.h"
#include "support/gl_test_context.h"

namespace {

using Rgb = std::array<int, 3>;
constexpr Rgb kBlue = {64, 128, 255};  // the clear colour of a new window
constexpr Rgb kBlack = {0, 0, 0};
constexpr Rgb kWhite = {255, 255, 255};

class FadeTableTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        view.SetViewport(256, 256);
        view.SetPerspective(kShowFieldOfView, 256, 256, kShowNearPlane, kShowFarPlane);
    }

    // Clears to the window's blue, draws the fades at `time` and reads the middle.
    Rgb FrameAt(FadeTable& table, int time) {
        // Depth is cleared as well so each frame starts the same; the clear colour is whatever was
        // set last, which one test changes to white.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawFades(table, time);
        const auto pixel = ReadPixelRgba(128, 128);
        return {pixel[0], pixel[1], pixel[2]};
    }

    ViewState view;
};

void ExpectNear(const Rgb& actual, const Rgb& expected) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_LE(std::abs(actual[i] - expected[i]), 2)
            << "channel " << i << ": " << actual[i] << " vs " << expected[i];
    }
}

// Builds a one-row table whose from and to colours are the same, so only alpha changes over the
// span.
FadeTable OneRow(float start, float end, float r, float g, float b, float fromAlpha,
                 float toAlpha) {
    FadeTable table;
    table.rows.push_back({start, end, {r, g, b}, {r, g, b}, fromAlpha, toAlpha});
    return table;
}

TEST_F(FadeTableTest, ShowOpensFromOpaqueBlackToHalfAtOneSecond) {
    FadeTable table = ShowFadeTable();
    ExpectNear(FrameAt(table, 0), kBlack);
    // Half black over blue halves each channel: 64, 128, 255 become 32, 64, 128.
    ExpectNear(FrameAt(table, 1000), {32, 64, 128});
    ExpectNear(FrameAt(table, 2000), kBlue);
    EXPECT_FALSE(table.rows[0].done);
    // Passing the row's end by one is what marks it done.
    FrameAt(table, 2001);
    EXPECT_TRUE(table.rows[0].done);
    EXPECT_TRUE(CheckNoGlError());
}

TEST_F(FadeTableTest, ShowIsWhiteAtTheFirstHandOver) {
    FadeTable table = ShowFadeTable();
    ExpectNear(FrameAt(table, 19500), kWhite);
}

TEST_F(FadeTableTest, ShowIsBlackFrom209000WhateverThePartDrew) {
    FadeTable table = ShowFadeTable();
    for (int time : {209000, 209200, 209499}) {
        glClearColor(1, 1, 1, 1);
        ExpectNear(FrameAt(table, time), kBlack);
    }
}

TEST_F(FadeTableTest, EndedRowIsDrawnOnceAtFullProgressThenNeverAgain) {
    FadeTable table = OneRow(0, 1000, 1, 0, 0, 0, 1);
    // 0.5 * 255 + 0.5 * 64 is about 160, 0.5 * 128 is 64, and 0.5 * 255 is about 128.
    ExpectNear(FrameAt(table, 500), {160, 64, 128});  // half red over the blue
    ExpectNear(FrameAt(table, 1001), {255, 0, 0});
    EXPECT_TRUE(table.rows[0].done);
    // After its one full-progress draw, the done row is skipped, leaving the blue clear colour.
    ExpectNear(FrameAt(table, 1002), kBlue);
    ResetFades(table);
    EXPECT_FALSE(table.rows[0].done);
}

TEST_F(FadeTableTest, SkippedRowIsStillDrawnOnce) {
    FadeTable table = OneRow(100, 200, 0, 1, 0, 0, 1);
    ExpectNear(FrameAt(table, 50), kBlue);
    // Time jumps from 50 past the whole 100 to 200 span, and the row is still drawn once at full
    // alpha before it is marked done.
    ExpectNear(FrameAt(table, 300), {0, 255, 0});
    ExpectNear(FrameAt(table, 301), kBlue);
}

TEST_F(FadeTableTest, EqualAlphasHoldTheFromColourForTheWholeSpan) {
    FadeTable table;
    // From white at alpha 1 to black at alpha 1: at 900 of 1000 the result is still white, not
    // nearly black.
    table.rows.push_back({0, 1000, {1, 1, 1}, {0, 0, 0}, 1, 1});
    ExpectNear(FrameAt(table, 900), kWhite);
}

TEST_F(FadeTableTest, LeavesCullingAndDepthOnBlendingOff) {
    FadeTable table = ShowFadeTable();
    // Lighting and texturing are switched on first, so the checks below show that DrawFades turns
    // them off.
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    FrameAt(table, 1000);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

}  // namespace
