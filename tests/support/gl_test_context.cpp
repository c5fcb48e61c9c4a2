/*
 * Keeps one OpenGL context for the whole test process and gives tests the means to use it.
 * UseGlTestContext opens the window once, with retries; later calls only check that the requested
 * size matches. ResetGlTestState puts GL state back between tests, the read helpers fetch
 * back-buffer pixels, and CheckNoGlError turns glGetError into a gtest result. The context and the
 * failure flag are file-level state shared by every test, so once opening has failed five times,
 * every later test fails at once without retrying. GlTest::SetUp opens the context first, then
 * resets it.
 */
#include "support/gl_test_context.h"

#include <GL/gl.h>

#include <chrono>
#include <memory>
#include <thread>

#include "app/demo_system.h"
#include "app/gl_capabilities.h"
#include "platform/gl_api.h"
#include "platform/message_box.h"
#include "platform/render_window.h"

namespace {

// Owned for the life of the process; nothing here closes the window.
std::unique_ptr<GlTestContext> context;
// Set only after the fifth failed attempt in one UseGlTestContext call.
bool contextFailed = false;

// Batch mode is set before the window is created, so a message box raised during creation or
// extension loading goes to standard error instead of waiting. A window whose extensions fail to
// load is destroyed, so the next attempt starts without one.
const GlTestContext* OpenContext(int width, int height) {
    SetBatchMode(true);
    if (!CreateRenderWindow("vexo test", width, height, 32, false)) return nullptr;
    DetectGLVersion(demoSystem);
    if (!LoadExtensions(demoSystem)) {
        DestroyRenderWindow();
        return nullptr;
    }
    context = std::make_unique<GlTestContext>(GlTestContext{width, height});
    return context.get();
}

// Unlisted codes get the default name; CheckNoGlError still prints the numeric code beside it.
const char* GlErrorName(GLenum error) {
    switch (error) {
        case GL_INVALID_ENUM:
            return "GL_INVALID_ENUM";
        case GL_INVALID_VALUE:
            return "GL_INVALID_VALUE";
        case GL_INVALID_OPERATION:
            return "GL_INVALID_OPERATION";
        case GL_STACK_OVERFLOW:
            return "GL_STACK_OVERFLOW";
        case GL_STACK_UNDERFLOW:
            return "GL_STACK_UNDERFLOW";
        case GL_OUT_OF_MEMORY:
            return "GL_OUT_OF_MEMORY";
        default:
            return "unknown GL error";
    }
}

}  // namespace

const GlTestContext* UseGlTestContext(int width, int height) {
    // A loaded X server now and then refuses a connection; a few tries keep that
    // from failing a test that has nothing to do with it.
    for (int attempt = 0; attempt < 5 && !context && !contextFailed; ++attempt) {
        // A success breaks out before the sleep, so the 300 ms pause only follows failures; five
        // failures cost about 1.5 seconds, once per process.
        if (OpenContext(width, height) != nullptr) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        if (attempt == 4) contextFailed = true;
    }
    if (!context) {
        ADD_FAILURE() << "no OpenGL context (is DISPLAY set to a running X server?)";
        return nullptr;
    }
    // The first successful call fixes the size: after a 256 x 256 open, asking for 128 x 128 fails
    // the test and returns null rather than reopening.
    if (context->width != width || context->height != height) {
        ADD_FAILURE() << "the GL test context is " << context->width << "x" << context->height
                      << ", not " << width << "x" << height;
        return nullptr;
    }
    return context.get();
}

void ResetGlTestState() {
    if (!context) return;
    // glGetError reports one pending flag per call, so the loop drains them all; this keeps errors
    // from an earlier test out of the next CheckNoGlError.
    while (glGetError() != GL_NO_ERROR) {
    }
    // Only the program entry point that matches the loaded shader path is called, and each is
    // skipped when its pointer was not loaded.
    if (gl.UseProgram != nullptr && !gl.useArbShaders) gl.UseProgram(0);
    if (gl.UseProgramObjectARB != nullptr && gl.useArbShaders) gl.UseProgramObjectARB(0);
    if (gl.ActiveTexture != nullptr) gl.ActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
    if (gl.BlendEquationEXT != nullptr) gl.BlendEquationEXT(GL_FUNC_ADD);
    glDisable(GL_LIGHTING);
    glDepthMask(GL_TRUE);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    // The viewport uses the stored context size, which UseGlTestContext has already checked
    // against the test's request.
    glViewport(0, 0, context->width, context->height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Runs after the manual resets above, so any state it sets wins over them; the buffers are
    // cleared only afterwards.
    SetInitialGLState();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

std::vector<uint8_t> ReadPixelsRgba(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return {};
    // Computed in size_t so a large rectangle's byte count does not overflow int; four bytes per
    // pixel.
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

std::array<uint8_t, 4> ReadPixelRgba(int x, int y) {
    // A 1 x 1 read always returns four bytes, so indices 0 to 3 are in range.
    const std::vector<uint8_t> pixel = ReadPixelsRgba(x, y, 1, 1);
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

::testing::AssertionResult CheckNoGlError() {
    // Reads only one error flag; any other pending errors stay set for the next call.
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << GlErrorName(error) << " (0x" << std::hex << error << ")";
}

void GlTest::SetUp() {
    // A fatal failure here keeps the test body from running without a context.
    if (UseGlTestContext() == nullptr) FAIL() << "no OpenGL context";
    // Reached only when a context exists, since FAIL returns from SetUp.
    ResetGlTestState();
}
