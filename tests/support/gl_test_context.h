#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

// One OpenGL window per test process, opened on first use through the platform
// layer (a double-buffered compatibility context on Xvfb + llvmpipe) with the
// extension entry points loaded into `gl` and `demoSystem`'s capability fields set.
// Message boxes go to standard error (batch mode) so a failing test never waits.
struct GlTestContext {
    int width = 0;
    int height = 0;
};

// Opens the window on the first call; a later call asking for another size fails
// the test. Returns null (after a test failure) when no context could be made.
const GlTestContext* UseGlTestContext(int width = 256, int height = 256);

// Puts the context back to the state a new window starts with: the initial GL
// state, full-window viewport, identity matrices, nothing bound, no program.
void ResetGlTestState();

// RGBA bytes of a rectangle of the back buffer, rows bottom first as OpenGL gives them.
std::vector<uint8_t> ReadPixelsRgba(int x, int y, int w, int h);
std::array<uint8_t, 4> ReadPixelRgba(int x, int y);

// Fails with the error's name when glGetError reports anything.
::testing::AssertionResult CheckNoGlError();

// A test fixture that opens the context (256 x 256) and resets its state before
// each test: `class MyTest : public GlTest {};`
class GlTest : public ::testing::Test {
protected:
    void SetUp() override;
};
