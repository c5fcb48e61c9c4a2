/*
 * Draws a path's dots as textured quads in one GL_QUADS batch, taking the number of dots from a
 * fractional count clamped to the path's length. DrawSprayDots wraps the batch in the scoped
 * sprite state and turns off alpha writes around it, so the stored alpha that drives the blend
 * stays as it was.
 */
#include "parts/spray_dots.h"

#include <GL/gl.h>

#include <algorithm>

#include "platform/gl_api.h"
#include "render/sprite_state.h"

namespace {

constexpr float kDotGrey = 0.7f;

void DotQuads(std::span<const nVector> points, std::size_t shown, float xOffset) {
    // Corner order (-w, -h), (w, -h), (w, h), (-w, h) with the standard sprite coordinates.
    constexpr float kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // Each corner's texture coordinate mirrors its position on both axes: corner (-1, -1) takes
    // (1, 1).
    constexpr float kTexCoords[4][2] = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
    glBegin(GL_QUADS);
    for (std::size_t i = 0; i < shown; ++i) {
        const nVector& p = points[i];
        for (int k = 0; k < 4; ++k) {
            gl.MultiTexCoord2fARB(GL_TEXTURE0, kTexCoords[k][0], kTexCoords[k][1]);
            glVertex3f(xOffset + p.x + kCorners[k][0] * kSprayDotHalfSize,
                       p.y + kCorners[k][1] * kSprayDotHalfSize, kSprayDotDepth);
        }
    }
    glEnd();
}

}  // namespace

std::size_t SprayDotsShown(float count, std::size_t pathLength) {
    if (!(count >= 1.0f)) return 0;  // also a NaN count shows nothing
    // Compared as a float first, so a count too large for size_t never reaches the conversion
    // below, where it would be undefined.
    if (count >= float(pathLength)) return pathLength;
    return std::min(std::size_t(count), pathLength);
}

void DrawSprayDots(const TextureManager& textures, std::span<const nVector> points, float count,
                   float xOffset) {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    {
        const ScopedSpriteState sprites(textures, "SPRAY", LightingAfter::Off,
                                        BlendFactors{GL_ONE_MINUS_DST_ALPHA, GL_ONE});
        glColor4f(kDotGrey, kDotGrey, kDotGrey, kDotGrey);
        DotQuads(points, SprayDotsShown(count, points.size()), xOffset);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}
