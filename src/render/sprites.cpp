/*
 * Draws textured sprite quads and a three-pass film-grain overlay. DrawSprite sets its texture and
 * state through ScopedSpriteState, multiplies translate, rotate and scale onto the current matrix,
 * then emits one quad whose corners take their texture coordinates pairwise from the caller's
 * array. DrawNoiseOverlay switches to a 2D orthographic projection and binds NOISE. It then draws
 * the same screen band three times with slightly shifted texture rows under different blend
 * settings, and pops the projection afterwards.
 */
#include "render/sprites.h"

#include <GL/gl.h>

#include "platform/gl_api.h"
#include "render/screen_helpers.h"
#include "render/sprite_state.h"
#include "resources/texture_manager.h"

namespace {

// The texture rows sampled at the band's top and bottom edges; each pass stretches the rows
// between them over the band's height.
struct GrainPass {
    float topRow;
    float bottomRow;
};

// Rows of the grain texture of the three passes, shifted against each other.
constexpr GrainPass kSubtractPass = {0.001f, 0.749f};
constexpr GrainPass kBlendPass = {0.0f, 0.75f};
constexpr GrainPass kAddPass = {0.002f, 0.748f};
// The visible band between the letterbox bars, slightly inside them.
constexpr float kBandTop = 0.099f;
constexpr float kBandBottom = 0.651f;

// Spans the full width 0 to 1 and the rows kBandTop to kBandBottom, mapping u 0 to 1 across and v
// from topRow to bottomRow.
void GrainQuad(const GrainPass& pass) {
    glBegin(GL_QUADS);
    gl.MultiTexCoord2fARB(GL_TEXTURE0, 0.0f, pass.topRow);
    glVertex2f(0.0f, kBandTop);
    gl.MultiTexCoord2fARB(GL_TEXTURE0, 1.0f, pass.topRow);
    glVertex2f(1.0f, kBandTop);
    gl.MultiTexCoord2fARB(GL_TEXTURE0, 1.0f, pass.bottomRow);
    glVertex2f(1.0f, kBandBottom);
    gl.MultiTexCoord2fARB(GL_TEXTURE0, 0.0f, pass.bottomRow);
    glVertex2f(0.0f, kBandBottom);
    glEnd();
}

}  // namespace

void DrawSprite(const TextureManager& textures, const nVector& pos, float r, float g, float b,
                float a, float angle, float halfWidth, float halfHeight, float scaleX, float scaleY,
                const float texCoords[8], const char* name) {
    const ScopedSpriteState state(textures, name, LightingAfter::On);
    glTranslatef(pos.x, pos.y, pos.z);
    glRotatef(angle, 0.0f, 0.0f, 1.0f);
    glScalef(scaleX, scaleY, 1.0f);
    glColor4f(r, g, b, a);

    const float corners[4][2] = {{-halfWidth, -halfHeight},
                                 {halfWidth, -halfHeight},
                                 {halfWidth, halfHeight},
                                 {-halfWidth, halfHeight}};
    glBegin(GL_QUADS);
    for (int k = 0; k < 4; ++k) {
        // Corner k takes texCoords[2k] and texCoords[2k+1]; with kStandardSpriteTexCoords, corner
        // (-w, -h) gets (1, 1) and (w, h) gets (0, 0).
        gl.MultiTexCoord2fARB(GL_TEXTURE0, texCoords[2 * k], texCoords[2 * k + 1]);
        glVertex3f(corners[k][0], corners[k][1], 0.0f);
    }
    glEnd();
}

void DrawNoiseOverlay(const TextureManager& textures) {
    PushOrtho2D();
    textures.BindTexture("NOISE");
    glEnable(GL_BLEND);
    // With (SRC_ALPHA, ONE) under reverse subtract, the result is destination minus source times
    // alpha, so this pass darkens the picture by the grain.
    gl.BlendEquationEXT(GL_FUNC_REVERSE_SUBTRACT);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    GrainQuad(kSubtractPass);

    // The equation is still reverse subtract here, so this pass gives destination times (1 -
    // alpha) minus source times alpha.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    GrainQuad(kBlendPass);

    gl.BlendEquationEXT(GL_FUNC_ADD);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    GrainQuad(kAddPass);
    PopOrtho2D();
}
