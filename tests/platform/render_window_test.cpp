/*
 * Checks that the window's GL context is what the renderer relies on. The format is
 * double-buffered RGBA with 8 alpha, 24 depth and 8 stencil bits, and both immediate-mode
 * fixed-function drawing and GLSL 1.10 shaders work. It also checks the clear colour and enable
 * state a new window starts with, and that extension entry points are loaded into gl and
 * demoSystem. Each test reads state back through glGet calls, pixel reads or loaded pointers,
 * inside the shared GlTest fixture.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>

#include "app/demo_system.h"
#include "platform/gl_api.h"
#include "support/gl_test_context.h"

namespace {

class RenderWindowTest : public GlTest {};

TEST_F(RenderWindowTest, ContextIsDoubleBufferedRgbaWithDepthAndStencil) {
    GLboolean doubleBuffered = GL_FALSE;
    glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
    EXPECT_TRUE(doubleBuffered);
    GLint alpha = 0, depth = 0, stencil = 0;
    glGetIntegerv(GL_ALPHA_BITS, &alpha);
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    EXPECT_EQ(alpha, 8);
    EXPECT_EQ(depth, 24);
    EXPECT_EQ(stencil, 8);
    // Asserting no pending error shows that the bit-depth queries are valid in this context.
    EXPECT_TRUE(CheckNoGlError());
}

TEST_F(RenderWindowTest, ContextKeepsFixedFunctionAndOldGlsl) {
    // A core profile would reject immediate mode; a compatibility one draws it.
    glDisable(GL_DEPTH_TEST);
    glColor3f(1.0f, 0.0f, 0.0f);
    glBegin(GL_QUADS);
    glVertex2f(-1.0f, -1.0f);
    glVertex2f(1.0f, -1.0f);
    glVertex2f(1.0f, 1.0f);
    glVertex2f(-1.0f, 1.0f);
    glEnd();
    EXPECT_TRUE(CheckNoGlError());
    // The quad spans clip space from -1 to 1, so the window's middle pixel falls inside it; only
    // red and blue are checked.
    const auto pixel = ReadPixelRgba(128, 128);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[2], 0);

    // gl.CreateShader is a loaded pointer, so asserting it non-null stops the test before a call
    // through null.
    ASSERT_NE(gl.CreateShader, nullptr);
    const GLuint shader = gl.CreateShader(GL_FRAGMENT_SHADER);
    const char* source = "#version 110\nvoid main() { gl_FragColor = vec4(1.0); }\n";
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    GLint compiled = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    EXPECT_EQ(compiled, GL_TRUE);
    // The shader object is deleted so it does not outlive the test in the shared context.
    gl.DeleteShader(shader);
}

TEST_F(RenderWindowTest, InitialStateOfANewWindow) {
    GLfloat clear[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_FLOAT_EQ(clear[0], 0.25f);
    EXPECT_FLOAT_EQ(clear[1], 0.5f);
    EXPECT_FLOAT_EQ(clear[2], 1.0f);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_POLYGON_SMOOTH));
    GLint value = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &value);
    EXPECT_EQ(value, GL_LEQUAL);
    glGetIntegerv(GL_CULL_FACE_MODE, &value);
    EXPECT_EQ(value, GL_BACK);
    glGetIntegerv(GL_SHADE_MODEL, &value);
    EXPECT_EQ(value, GL_SMOOTH);
    // The window was only cleared, so any pixel shows the clear colour.
    const auto pixel = ReadPixelRgba(10, 10);
    EXPECT_EQ(pixel[0], 64);
    EXPECT_EQ(pixel[1], 128);
    EXPECT_EQ(pixel[2], 255);
}

TEST_F(RenderWindowTest, ExtensionsOfTheShowAreLoaded) {
    EXPECT_NE(gl.BlendEquationEXT, nullptr);
    EXPECT_NE(gl.ActiveTexture, nullptr);
    EXPECT_NE(gl.MultiTexCoord2fARB, nullptr);
    EXPECT_EQ(demoSystem.capabilities & kCapMultitexture, kCapMultitexture);
    EXPECT_GE(demoSystem.maxTextureUnits, 4);
    EXPECT_EQ(demoSystem.glLevel, 32u);
}

}  // namespace
