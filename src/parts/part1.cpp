/*
 * Renders the opening part in two passes per frame. The offscreen pass draws the disco ball and
 * the title overlay at the sequencer's offscreen size over black, copies that into "BLUR" and
 * blurs it into "TARGET". The on-screen pass clears to sky blue and redraws the ball. It then adds
 * the rising record plate, the animated scene 0 from 9800 and the full overlay, and finally adds
 * "TARGET" on top as glow. All animation lives in member fields advanced by step inside the draw
 * helpers, so a helper called in both passes advances twice per frame. Init must run before Frame
 * so the ball scene and object are resolved.
 */
#include "parts/part1.h"

#include <GL/gl.h>

#include <algorithm>

#include "parts/time_window.h"
#include "platform/gl_api.h"
#include "render/copy_to_texture.h"
#include "render/scene_renderer.h"
#include "render/screen_helpers.h"
#include "render/sprites.h"

namespace {

// Indices into ctx.scenes. A missing scene 2 only suppresses the ball, and a missing scene 0 skips
// the animated scene.
constexpr unsigned kBallSceneIndex = 2;
constexpr unsigned kAnimatedSceneIndex = 0;
constexpr const char* kBallObjectName = "Kugel01";

constexpr float kSkyColor[4] = {0.25f, 0.5f, 1.0f, 1.0f};
// Added over the finished image with GL_ONE/GL_ONE blending, so these levels set how strong the
// glow is.
constexpr float kGlowColor[4] = {0.85f, 0.85f, 0.85f, 0.85f};

// Count-in words: two regions of "EINSZWEI", corners lower-left, lower-right,
// upper-right, upper-left.
constexpr float kWordTexCoords[2][8] = {
    {0.5f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.5f, 0.0f},
    {1.0f, 1.0f, 0.55f, 1.0f, 0.55f, 0.0f, 1.0f, 0.0f},
};
// Time between the two count-in cycles. The second cycle's windows are the first's shifted by this
// amount, so 1000..2500 becomes 5770..7270.
constexpr int kWordCyclePeriod = 4770;

// One half of the title quad: its half width and the s range it samples, while t always spans
// 0..1.
struct TitlePiece {
    float halfWidth;
    float sLeft;   // texture s at the corners x = -halfWidth
    float sRight;  // texture s at the corners x = +halfWidth
};
// The title's two pieces share "PLATTENPRAESIDENT": the right piece shows its
// left part, the left piece its right part.
constexpr TitlePiece kRightTitlePiece = {0.348f, 0.436f, 0.0f};
// In both pieces s decreases from left to right, and the two pieces split the texture at s =
// 0.436.
constexpr TitlePiece kLeftTitlePiece = {0.451f, 1.0f, 0.436f};
constexpr float kTitleHalfHeight = 0.1f;

// Immediate-mode quad at z = -1 with corners (x0,y0), (x1,y0), (x1,y1), (x0,y1). Each corner takes
// the next two floats of texCoords on unit 0, and the colour is whatever glColor is current.
void Quad(float x0, float y0, float x1, float y1, const float texCoords[8]) {
    const float corners[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    glBegin(GL_QUADS);
    for (int k = 0; k < 4; ++k) {
        gl.MultiTexCoord2fARB(GL_TEXTURE0, texCoords[2 * k], texCoords[2 * k + 1]);
        glVertex3f(corners[k][0], corners[k][1], -1.0f);
    }
    glEnd();
}

// Resets the modelview, centres the word at y = 0.25 and scales a 0.5 by 1.0 quad. Brightness goes
// into every channel, which fades the word under the additive blend Draw sets.
void DrawCountInWord(int entry, float scale, float brightness) {
    glLoadIdentity();
    glTranslatef(0.0f, 0.25f, 0.0f);
    glScalef(scale, scale, 1.0f);
    glColor4f(brightness, brightness, brightness, brightness);
    Quad(-0.25f, -0.5f, 0.25f, 0.5f, kWordTexCoords[entry]);
}

// The modelview is reset first, so a piece is placed by offset alone and earlier transforms don't
// accumulate. The colour is left to the caller.
void DrawTitlePiece(const TitlePiece& piece, float offset) {
    const float texCoords[8] = {piece.sLeft,  1.0f, piece.sRight, 1.0f,
                                piece.sRight, 0.0f, piece.sLeft,  0.0f};
    glLoadIdentity();
    glTranslatef(offset, 0.0f, 0.0f);
    Quad(-piece.halfWidth, -kTitleHalfHeight, piece.halfWidth, kTitleHalfHeight, texCoords);
}

// One triangle per beam, its three corners mapped to texture corners (1,1), (0,1) and (0,0).
void SpotlightBeam(const float color[4], const float corners[3][2]) {
    constexpr float kBeamTexCoords[3][2] = {{1.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}};
    glColor4fv(color);
    glBegin(GL_TRIANGLES);
    for (int k = 0; k < 3; ++k) {
        gl.MultiTexCoord2fARB(GL_TEXTURE0, kBeamTexCoords[k][0], kBeamTexCoords[k][1]);
        glVertex3f(corners[k][0], corners[k][1], -1.0f);
    }
    glEnd();
}

}  // namespace

void CPart1::Init() {
    // ctx.scenes.at may return null. Both pointers are cached here, so the by-name lookup happens
    // once rather than every frame.
    ballScene = ctx.scenes.at(kBallSceneIndex);
    ballObject = ballScene ? ballScene->ObjectByName(kBallObjectName) : nullptr;
}

void CPart1::Frame(int time, float step, int) {
    // The offscreen pass uses the sequencer's offscreen size, and the copy below takes the same
    // rectangle from the origin.
    const int offscreenWidth = ctx.sequencer.offscreenWidth;
    const int offscreenHeight = ctx.sequencer.offscreenHeight;

    // Glow source: ball and overlay into the offscreen corner, blurred into "TARGET".
    ctx.view.SetViewport(offscreenWidth, offscreenHeight);
    // A black clear, so only what is drawn in this pass feeds the glow.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawDiscoBall(step);
    // Flag 1 draws only the title, without noise, count-in words, star or spotlights.
    Draw(time, step, 1);
    CopyToTexture(ctx.textures, "BLUR", 0, 0, offscreenWidth, offscreenHeight, 0, 0, 0);
    ctx.post.BlurTexture("TARGET", "BLUR", 3, kGlowBlurSize);

    // Back to the full view before the visible pass.
    ctx.view.RestoreView();
    glClearColor(kSkyColor[0], kSkyColor[1], kSkyColor[2], kSkyColor[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Drawn again for the visible image, which advances ballScroll a second time this frame.
    DrawDiscoBall(step);
    DrawRecordPlate(time, step);
    // From 9800 the animated scene 0 plays at two-thirds of step, between the plate and the
    // overlay.
    if (FromTime(time, 9800) && ctx.scenes.at(kAnimatedSceneIndex)) {
        ctx.scenes.AdvanceScene(kAnimatedSceneIndex, step / 1.5f, true);
        RenderScene(ctx.scenes.CurrentScene(), 0, ctx.textures, ctx.shaders);
    }
    Draw(time, step, 0);
    // Adds the blurred "TARGET" written earlier this frame over everything, with GL_ONE/GL_ONE.
    ctx.post.DrawFullscreen("TARGET", kGlowColor, 1.0f, GL_ONE, GL_ONE);
}

// Drawn twice a frame, so the mirror texture scrolls twice a frame too.
void CPart1::DrawDiscoBall(float step) {
    glEnable(GL_BLEND);
    // Additive blending with depth test off, so the ball's light simply adds up and face order
    // doesn't matter.
    glBlendFunc(GL_ONE, GL_ONE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    // Shifts only the u coordinate. At step 1 each call moves it by 1/400, and the value is never
    // wrapped.
    ballScroll -= step / 400.0f;

    // Without camera 0 or the ball nothing is drawn, but depth testing is still turned back on
    // below.
    const nCamera* camera = ballScene ? ballScene->CameraAt(0) : nullptr;
    if (ballObject && camera) {
        ApplyCamera(camera);
        // A low grey keeps the additive ball dim.
        glColor4f(0.2f, 0.2f, 0.2f, 0.2f);
        ctx.textures.BindTexture("DISKOKUGEL");
        const nObject& ball = *ballObject;
        const nTexCoordSet* uv = ball.texCoordSets.empty() ? nullptr : &ball.texCoordSets[0];
        // Face count clamped to [0, faces.size()] so a larger count can't index past faces.
        const size_t faceCount =
            std::min<size_t>(size_t(std::max(ball.faceCount, 0)), ball.faces.size());
        glBegin(GL_TRIANGLES);
        for (size_t f = 0; f < faceCount; ++f) {
            const nFace& face = ball.faces[f];
            for (int index : {face.a, face.b, face.c}) {
                // Indices outside the vertex array are skipped.
                if (index < 0 || size_t(index) >= ball.vertices.size()) continue;
                // Coordinates a damaged set lacks are taken as (0, 0).
                const bool hasUv = uv && size_t(index) < uv->size();
                const float u = hasUv ? (*uv)[size_t(index)][0] : 0.0f;
                const float v = hasUv ? (*uv)[size_t(index)][1] : 0.0f;
                // UVs are multiplied by 3 and u is shifted by the scroll. For example, u = 0.5 at
                // scroll -0.1 gives s = 1.4.
                gl.MultiTexCoord2fARB(GL_TEXTURE0, 3.0f * u + ballScroll, 3.0f * v);
                const nVector& p = ball.vertices[size_t(index)].position;
                glVertex3f(p.x, p.y, p.z);
            }
        }
        glEnd();
    }
    // Turns depth testing back on for what follows; blending is left on.
    glEnable(GL_DEPTH_TEST);
}

void CPart1::DrawRecordPlate(int time, float step) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    // Between 9600 and 10500 the lift grows by step/70 up to 1.1, so the plate's centre rises from
    // y = -0.7 to -0.1.
    if (InWindow(time, 9600, 10500)) plateLift = std::min(plateLift + step / 70.0f, 1.1f);
    if (FromTime(time, 9600)) {
        // Depth writes are off while the plate is drawn, so it writes no depth that could occlude
        // the scene drawn after it.
        glDepthMask(GL_FALSE);
        DrawSprite(ctx.textures, nVector(0.0f, plateLift - 1.2f, -1.0f), 1.0f, 1.0f, 1.0f, 1.0f,
                   0.0f, 1.05f, 0.525f, 1.0f, 1.0f, kStandardSpriteTexCoords, "PLATTENTELLER");
        glDepthMask(GL_TRUE);
    }
    glDisable(GL_BLEND);
}

void CPart1::Draw(int time, float step, int flag) {
    // Noise overlay and count-in words appear only in the on-screen pass.
    if (flag == 0) {
        DrawNoiseOverlay(ctx.textures);
        glLoadIdentity();
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        ctx.textures.BindTexture("EINSZWEI");
        DrawCountInWords(time, step);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    // Both passes draw the title, so it also feeds the glow.
    if (InWindow(time, 10000, 18000)) DrawTitle(time, step, flag);
    if (flag == 0) {
        // Star and spotlights are on-screen only and never glow.
        if (InWindow(time, 17500, 19500)) DrawStar(step);
        DrawSpotlights();
    }
    // Leaves blending and texturing off, with depth test and culling on, for whatever runs next.
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
}

void CPart1::DrawCountInWords(int time, float step) {
    // The second cycle starts once, on the first on-screen pass from 2200 on.
    if (FromTime(time, 2200) && wordCycle == 0) {
        // Restores both words' starting scale and brightness. Because the windows below then use
        // start 4770, cycle 0 is cut off at 2200 instead of ending at 2500 and 2800.
        wordAScale = wordBScale = 1.0f;
        wordABrightness = wordBBrightness = 0.75f;
        wordCycle = 1;
    }
    // Cycle 0 shows the words in [1000,2500] and [1300,2800]; cycle 1 shows them in [5770,7270]
    // and [6070,7570].
    const int start = kWordCyclePeriod * wordCycle;
    if (InWindow(time, start + 1000, start + 2500)) {
        wordAScale += step / 70.0f;
        // A word grows by step/70 and dims by step/30, so at step 1 a brightness of 0.75 reaches 0
        // after about 23 frames.
        wordABrightness = std::max(wordABrightness - step / 30.0f, 0.0f);
        DrawCountInWord(1, wordAScale, wordABrightness);
    }
    if (InWindow(time, start + 1300, start + 2800)) {
        wordBScale += step / 70.0f;
        wordBBrightness = std::max(wordBBrightness - step / 30.0f, 0.0f);
        // Word B uses texture region 0 at three-quarters of its scale.
        DrawCountInWord(0, wordBScale * 0.75f, wordBBrightness);
    }
}

// The pieces slide only in the offscreen pass; the fade runs in both passes, so it
// goes twice as fast as its step says.
void CPart1::DrawTitle(int time, float step, int flag) {
    // The left piece moves from -1.5 toward -0.395 from 10000. The right piece moves from 1.5
    // toward 0.395, with a negative step, only from 12000.
    if (flag == 1) Approach(&titleLeftOffset, -0.395f, step / 70.0f);
    if (FromTime(time, 12000) && flag == 1) Approach(&titleRightOffset, 0.395f, -step / 70.0f);
    // From 17000 the title fades toward 0 in both passes.
    if (FromTime(time, 17000)) Approach(&titleBrightness, 0.0f, -step / 20.0f);

    ctx.textures.BindTexture("PLATTENPRAESIDENT");
    glColor4f(titleBrightness, titleBrightness, titleBrightness, titleBrightness);
    DrawTitlePiece(kRightTitlePiece, titleRightOffset);
    DrawTitlePiece(kLeftTitlePiece, titleLeftOffset);
    // Resets the colour so later immediate-mode drawing isn't tinted by the fade.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void CPart1::DrawStar(float step) {
    // Per unit of step the star grows by 0.1 and turns by 2, and it fades from alpha 1 to 0 over
    // 50 units.
    starScale += step / 10.0f;
    starAngle += 2.0f * step;
    starAlpha = std::max(starAlpha - step / 50.0f, 0.0f);
    // Alpha blending for the star only, overriding the additive mode from Draw; DrawSpotlights
    // sets GL_ONE/GL_ONE again.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    DrawSprite(ctx.textures, starPosition, starColor.r, starColor.g, starColor.b, starAlpha,
               starAngle, 0.15f, 0.15f, starScale, starScale, kStandardSpriteTexCoords, "STERN");
}

void CPart1::DrawSpotlights() {
    // The yellow beam mirrors the red one with x negated. Under GL_ONE/GL_ONE blending the 0.5
    // alpha does not scale the beam colour.
    constexpr float kRedBeam[4] = {1.0f, 0.0f, 0.0f, 0.5f};
    constexpr float kRedCorners[3][2] = {{1.2f, -0.5f}, {-1.5f, 2.1f}, {-0.8f, -2.0f}};
    constexpr float kYellowBeam[4] = {0.75f, 0.75f, 0.0f, 0.5f};
    constexpr float kYellowCorners[3][2] = {{-1.2f, -0.5f}, {1.5f, 2.1f}, {0.8f, -2.0f}};
    glLoadIdentity();
    ctx.textures.BindTexture("SCHEINWERFER");
    glBlendFunc(GL_ONE, GL_ONE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    SpotlightBeam(kRedBeam, kRedCorners);
    SpotlightBeam(kYellowBeam, kYellowCorners);
}
