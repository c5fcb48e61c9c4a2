/*
 * Tests the screen-space helpers CopyToTexture, DrawSprite and DrawNoiseOverlay in the 256-pixel
 * test window. Copy tests paint known rectangles with FillRect, copy them into a texture, and read
 * back either the texels or the window after DrawTextureBack draws that texture over the viewport.
 * Sprite tests use tiny textures to check texture-coordinate order, placement, rotation and scale.
 * The grain test recomputes three blend passes on the CPU and checks that only rows inside the
 * visible band change. Most tests also check the GL state a helper leaves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/gl_api.h"
#include "render/copy_to_texture.h"
#include "render/sprites.h"
#include "render_fixtures.h"
#include "support/gl_test_context.h"

namespace {

constexpr int kSize = 256;

class ScreenSpaceTest : public GlTest {
protected:
    TextureManager textures;
};

// Draws the named texture over the whole viewport, unlit and unblended.
void DrawTextureBack(const TextureManager& textures, const char* name) {
    // With depth test and culling off, the full-viewport quad is drawn whatever the depth buffer
    // holds and whichever way it winds.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // The fixture textures use GL_MODULATE, so a white colour leaves the texels as they are.
    glColor4f(1, 1, 1, 1);
    textures.BindTexture(name);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(-1, -1);
    glTexCoord2f(1, 0);
    glVertex2f(1, -1);
    glTexCoord2f(1, 1);
    glVertex2f(1, 1);
    glTexCoord2f(0, 1);
    glVertex2f(-1, 1);
    glEnd();
}

TEST_F(ScreenSpaceTest, CopyToTextureThenDrawingItBackReproducesThePixels) {
    // An alpha of 0 makes any texel the copy did not overwrite differ from the window pixels.
    AddFilledTexture(textures, "TARGET", kSize, kSize, {0, 0, 0, 0});
    const Rgba colors[4] = {
        {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {250, 200, 10, 255}};
    FillRect(0, 0, 128, 128, colors[0]);
    FillRect(128, 0, 128, 128, colors[1]);
    FillRect(0, 128, 128, 128, colors[2]);
    FillRect(128, 128, 128, 128, colors[3]);
    // The small patch inside one quadrant shows the copy is exact per pixel, not only per block.
    FillRect(40, 70, 3, 5, {17, 99, 180, 255});
    const std::vector<uint8_t> before = ReadPixelsRgba(0, 0, kSize, kSize);

    CopyToTexture(textures, "TARGET", 0, 0, kSize, kSize, 0, 0, 0);
    // CopyToTexture leaves 2D texturing enabled and the target bound.
    EXPECT_TRUE(GlEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(GlInt(GL_TEXTURE_BINDING_2D), GLint(textures.FindTexture("TARGET")->glId));
    // The window is blacked out first, so only the drawn-back texture can reproduce `before`.
    FillRect(0, 0, kSize, kSize, {0, 0, 0, 255});

    DrawTextureBack(textures, "TARGET");
    EXPECT_EQ(ReadPixelsRgba(0, 0, kSize, kSize), before);
    EXPECT_TRUE(CheckNoGlError());
}

TEST_F(ScreenSpaceTest, CopyToTextureHonoursRectangleAndOffset) {
    AddFilledTexture(textures, "TARGET", kSize, kSize, {0, 0, 0, 255});
    FillRect(0, 0, kSize, kSize, {0, 0, 0, 255});
    FillRect(10, 20, 30, 40, {255, 255, 255, 255});
    // The 30 x 40 rectangle at (10, 20) lands at texels x 100 to 129 and y 50 to 89. The checks
    // take its two corners and one texel beyond each of three sides.
    CopyToTexture(textures, "TARGET", 10, 20, 30, 40, 100, 50, 0);
    const nTexture& target = *textures.FindTexture("TARGET");
    const std::vector<uint8_t> texels = ReadTexture(target);
    EXPECT_EQ(PixelAt(texels, kSize, 100, 50), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(PixelAt(texels, kSize, 129, 89), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(PixelAt(texels, kSize, 99, 50), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(PixelAt(texels, kSize, 130, 89), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(PixelAt(texels, kSize, 100, 90), (Rgba{0, 0, 0, 255}));
}

TEST_F(ScreenSpaceTest, CopyToTextureOfAMissingNameDoesNothing) {
    glBindTexture(GL_TEXTURE_2D, 0);
    CopyToTexture(textures, "NOT_THERE", 0, 0, kSize, kSize, 0, 0, 0);
    EXPECT_FALSE(GlEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(GlInt(GL_TEXTURE_BINDING_2D), 0);
    EXPECT_TRUE(CheckNoGlError());
}

// Linear filtering of the 2 x 2 texture may shift a channel by a step or two.
bool Near(const Rgba& a, const Rgba& b) {
    // Any channel more than 3 apart counts as a mismatch.
    for (int k = 0; k < 4; ++k)
        if (std::abs(int(a[k]) - int(b[k])) > 3) return false;
    return true;
}

// Quadrant colours of a 2 x 2 texture, by (x, y) with y = 0 the bottom row.
const Rgba kQuad[2][2] = {{{255, 0, 0, 255}, {0, 0, 255, 255}},       // x = 0: bottom, top
                          {{0, 255, 0, 255}, {255, 255, 255, 255}}};  // x = 1: bottom, top

// kStandardSpriteTexCoords gives the picture turned by 180 degrees against the upright
// coordinates. The quadrant colours swap diagonally, and every pixel matches its point mirror
// through the centre.
TEST_F(ScreenSpaceTest, StandardSpriteCoordinatesTurnTheTextureHalfARound) {
    AddTexture(textures, "QUAD", 2, 2, [](int x, int y) { return kQuad[x][y]; });
    const nVector centre(0, 0, 0);
    const float upright[8] = {0, 0, 1, 0, 1, 1, 0, 1};

    glMatrixMode(GL_MODELVIEW);
    DrawSprite(textures, centre, 1, 1, 1, 1, 0, 1, 1, 1, 1, upright, "QUAD");
    const std::vector<uint8_t> asIs = ReadPixelsRgba(0, 0, kSize, kSize);
    DrawSprite(textures, centre, 1, 1, 1, 1, 0, 1, 1, 1, 1, kStandardSpriteTexCoords, "QUAD");
    const std::vector<uint8_t> turned = ReadPixelsRgba(0, 0, kSize, kSize);

    // Texel centres fall on the centres of the window quadrants.
    for (int qx = 0; qx < 2; ++qx)
        for (int qy = 0; qy < 2; ++qy) {
            // 64 + 128 * q is the centre of each 128-pixel window quadrant.
            const int x = 64 + 128 * qx;
            const int y = 64 + 128 * qy;
            EXPECT_TRUE(Near(PixelAt(asIs, kSize, x, y), kQuad[qx][qy])) << qx << "," << qy;
            EXPECT_TRUE(Near(PixelAt(turned, kSize, x, y), kQuad[1 - qx][1 - qy]))
                << qx << "," << qy;
        }
    // Every pixel of the turned picture is the upright one mirrored through the centre.
    int mismatches = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (PixelAt(turned, kSize, x, y) != PixelAt(asIs, kSize, kSize - 1 - x, kSize - 1 - y))
                ++mismatches;
    EXPECT_EQ(mismatches, 0);
}

TEST_F(ScreenSpaceTest, SpritePlacementAngleScaleAndState) {
    AddFilledTexture(textures, "WHITE", 2, 2, {255, 255, 255, 255});
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    FillRect(0, 0, kSize, kSize, {0, 0, 0, 255});
    // A 0.2 x 1.0 bar doubled in x, then turned by 90 degrees, at (0.5, 0.5): it
    // lies flat, 1.0 wide (128 pixels) and 0.4 high (51 pixels), centred on (192, 192).
    DrawSprite(textures, nVector(0.5f, 0.5f, 0.0f, 123.0f), 0.5f, 0.25f, 1, 1, 90, 0.1f, 0.5f, 2, 1,
               kStandardSpriteTexCoords, "WHITE");
    // A colour of 0.5, 0.25, 1 added onto black gives bytes 128, 64, 255 (127.5 and 63.75 round
    // up).
    EXPECT_EQ(ReadPixelRgba(192, 192), (Rgba{128, 64, 255, 255}));
    // Half the width is 64 pixels and half the height about 25, so 60 right and 20 up are inside,
    // while 30 up or down and 70 left are outside.
    EXPECT_EQ(ReadPixelRgba(192 + 60, 192), (Rgba{128, 64, 255, 255}));
    EXPECT_EQ(ReadPixelRgba(192, 192 + 20), (Rgba{128, 64, 255, 255}));
    EXPECT_EQ(ReadPixelRgba(192, 192 + 30), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(ReadPixelRgba(192, 192 - 30), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(ReadPixelRgba(192 - 70, 192), (Rgba{0, 0, 0, 255}));

    EXPECT_TRUE(GlEnabled(GL_CULL_FACE));
    EXPECT_TRUE(GlEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(GlEnabled(GL_LIGHTING));
    EXPECT_EQ(GlInt(GL_DEPTH_WRITEMASK), GL_TRUE);
    EXPECT_TRUE(GlEnabled(GL_BLEND)) << "blending is the caller's";
    EXPECT_EQ(GlInt(GL_TEXTURE_BINDING_2D), GLint(textures.FindTexture("WHITE")->glId));
}

// Window rows of picture-space y (0 top, 0.75 bottom) in a 256-pixel viewport.
int RowOf(float pictureY) { return int((0.75f - pictureY) / 0.75f * kSize); }

TEST_F(ScreenSpaceTest, GrainOverlayTouchesOnlyTheVisibleBand) {
    // A flat grain keeps the three passes' arithmetic readable: c = a = 0.5.
    AddFilledTexture(textures, "NOISE", 16, 16, {128, 128, 128, 128});
    // Red 204 ends near 67 (0.800 - 0.252 = 0.548, then 0.548 * 0.498 - 0.252 = 0.021, then 0.252
    // + 0.021 * 0.498 = 0.262). Green 102 and blue 51 hit 0 in the second pass and end near 64.
    FillRect(0, 0, kSize, kSize, {204, 102, 51, 255});
    DrawNoiseOverlay(textures);
    const std::vector<uint8_t> after = ReadPixelsRgba(0, 0, kSize, kSize);

    // Subtract c*a, then dst*(1-a) - c*a, then c*a + dst*(1-a).
    auto expected = [](float dst) {
        // c is 128/255 = 0.502, so c * c is about 0.252.
        const float c = 128 / 255.0f;
        dst = std::max(dst - c * c, 0.0f);
        dst = std::max(dst * (1 - c) - c * c, 0.0f);
        return c * c + dst * (1 - c);
    };
    // Picture y runs from 0 at the top to 0.75 at the bottom, so 0.099 maps to row 222 and 0.651
    // to row 33. Rows within one of either edge are left unchecked.
    const int top = RowOf(0.099f);
    const int bottom = RowOf(0.651f);
    for (int y = 0; y < kSize; ++y) {
        const Rgba p = PixelAt(after, kSize, 100, y);
        if (y > top + 1 || y < bottom - 1) {
            ASSERT_EQ(p, (Rgba{204, 102, 51, 255})) << "row " << y;
        } else if (y < top - 1 && y > bottom + 1) {
            ASSERT_NEAR(p[0], expected(204 / 255.0f) * 255, 3) << "row " << y;
            ASSERT_NEAR(p[1], expected(102 / 255.0f) * 255, 3) << "row " << y;
            ASSERT_NEAR(p[2], expected(51 / 255.0f) * 255, 3) << "row " << y;
        }
    }

    // The overlay leaves alpha blending on with addition, and culling, depth test and lighting off
    // in model-view mode.
    EXPECT_TRUE(GlEnabled(GL_BLEND));
    EXPECT_EQ(GlInt(GL_BLEND_SRC), GL_SRC_ALPHA);
    EXPECT_EQ(GlInt(GL_BLEND_DST), GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(GlInt(GL_BLEND_EQUATION), GL_FUNC_ADD);
    EXPECT_FALSE(GlEnabled(GL_CULL_FACE));
    EXPECT_FALSE(GlEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(GlEnabled(GL_LIGHTING));
    EXPECT_EQ(GlInt(GL_MATRIX_MODE), GL_MODELVIEW);
    EXPECT_TRUE(CheckNoGlError());
}

}  // namespace
