/*
 * Tests the screen helpers. Approach and NearlyEqual are checked as plain arithmetic. On a GL test
 * context, the tests check that RestoreView brings back the stored viewport and projection, and
 * that DrawLetterbox blackens the top and bottom bands with culling and depth test left on and
 * blending off. They also check that PushOrtho2D and PopOrtho2D pair up on both matrix stacks.
 */
#include "render/screen_helpers.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "render/view_state.h"
#include "support/gl_test_context.h"

namespace {

TEST(Approach, MovesTowardsTheTargetWithoutPassingIt) {
    struct Case {
        float value, target, step, expected;
    };
    // Approach moves value by step towards target and stops there. A step of magnitude 0.000001 or
    // less leaves the value unchanged, and a negative step from below still ends at the target.
    const Case cases[] = {
        {0.9f, 1.0f, 0.25f, 1.0f},       // clamped at the target
        {0.9f, 1.0f, -0.25f, 1.0f},      // a negative step below the target clamps at once
        {0.9f, 1.0f, 0.0000005f, 0.9f},  // too small to count
        {0.9f, 1.0f, -0.000001f, 0.9f},  // exactly the threshold
        {0.5f, 1.0f, 0.25f, 0.75f},      // on its way
        {0.5f, 0.0f, -0.125f, 0.375f},   // on its way down
        {0.1f, 0.0f, -0.25f, 0.0f},      // clamped from above
    };
    for (const Case& c : cases) {
        float value = c.value;
        Approach(&value, c.target, c.step);
        EXPECT_FLOAT_EQ(value, c.expected) << c.value << " " << c.target << " " << c.step;
    }
}

TEST(NearlyEqual, ToleranceIsOneTenThousandth) {
    struct Case {
        float a, b;
        bool expected;
    };
    // 1.00009 lies within 0.0001 of 1.0 and 0.5 does not; 1.0001 sits at the edge and is expected
    // to fail.
    const Case cases[] = {{1.0f, 1.00009f, true},
                          {1.0f, 1.0001f, false},
                          {-2.0f, -2.0f, true},
                          {0.0f, -0.00005f, true},
                          {0.0f, 0.5f, false}};
    for (const Case& c : cases) EXPECT_EQ(NearlyEqual(c.a, c.b), c.expected) << c.a << " " << c.b;
}

class ScreenHelpersTest : public GlTest {};

TEST_F(ScreenHelpersTest, RestoreViewReturnsToTheStoredViewportAndMirroredAspect) {
    ViewState view;
    // The perspective call stores 1024x768 as the view. The viewport is then shrunk and the
    // projection cleared, so RestoreView must rebuild both.
    view.SetPerspective(kShowFieldOfView, 1024, 768, kShowNearPlane, kShowFarPlane);
    view.SetViewport(256, 256);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    view.RestoreView();
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 1024);
    EXPECT_EQ(viewport[3], 768);
    GLfloat projection[16] = {};
    // The ratio [5]/[0] equals the aspect, about 1.333 for 1024/768; its negative sign means one
    // axis is mirrored.
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    // Column-major: [0] = f / aspect, [5] = f.
    EXPECT_NEAR(projection[5] / projection[0], -1024.0f / 768.0f, 1e-4f);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    EXPECT_TRUE(CheckNoGlError());
}

TEST_F(ScreenHelpersTest, LetterboxBlackensTheTopAndBottomBands) {
    DrawLetterbox();
    // 0.1 of the 0.75-high picture is a band of 34 rows of the 256.
    struct Row {
        int y;
        bool black;
    };
    // 256 - 34 = 222, so rows up to about 33 and from 222 on are black: 30 and 225 fall inside the
    // bands, 38 and 217 outside.
    const Row rows[] = {{0, true},    {30, true},  {38, false}, {128, false},
                        {217, false}, {225, true}, {255, true}};
    for (const Row& row : rows) {
        const auto pixel = ReadPixelRgba(128, row.y);
        EXPECT_EQ(pixel[0] + pixel[1] + pixel[2] == 0, row.black) << "row " << row.y;
    }
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(CheckNoGlError());
}

TEST_F(ScreenHelpersTest, PopOrtho2DRestoresBothMatrices) {
    GLint projectionDepth = 0, modelviewDepth = 0;
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &projectionDepth);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &modelviewDepth);
    glMatrixMode(GL_MODELVIEW);
    // A known translation on MODELVIEW, so the pop can be checked to restore it; element 13 holds
    // its y in column-major order.
    glTranslatef(1, 2, 3);
    PushOrtho2D();
    GLfloat projection[16] = {};
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    // The ortho x scale is 2 / (right - left) = 2 / 1. The y scale is 2 / (top - bottom) = 2 / (0
    // - 0.75), negative because y grows downward.
    EXPECT_FLOAT_EQ(projection[0], 2.0f);           // x 0..1
    EXPECT_FLOAT_EQ(projection[5], -2.0f / 0.75f);  // y 0 at the top, 0.75 at the bottom
    PopOrtho2D();
    GLint depth = 0;
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, projectionDepth);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, modelviewDepth);
    GLfloat modelview[16] = {};
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    EXPECT_FLOAT_EQ(modelview[13], 2.0f);
    EXPECT_TRUE(CheckNoGlError());
}

}  // namespace
