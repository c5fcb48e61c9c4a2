/*
 * Builds the logo collage part. Each frame it draws a backdrop or slideshow, the logo, captions
 * and picture cut-outs, then flowers, grain and, for a while, rising petals. From 41000 it also
 * draws the animated scene 3, a textured mouth plane and a glow. Timing comes from fixed time
 * windows, with kBackdropMoves stepping the backdrop's zoom and pan and kMouthPictures picking the
 * mouth texture. All motion lives in member fields advanced by step. Init must run first to
 * resolve scene 3 and create the petals, and Release frees them.
 */
#include "parts/part2.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "parts/object_arrays.h"
#include "parts/time_window.h"
#include "parts/unit_random.h"
#include "platform/gl_api.h"
#include "render/scene_renderer.h"
#include "render/screen_helpers.h"
#include "render/sprite_state.h"
#include "render/sprites.h"
#include "scene3ds/vector.h"
#include "timeline/demo_seed.h"

namespace {

// Scene 3 supplies the plane that DrawExtra textures and the camera 0 it views it through.
constexpr unsigned kMouthSceneIndex = 3;
constexpr const char* kMouthObjectName = "Ebene01";

constexpr float kSkyColor[4] = {0.25f, 0.5f, 1.0f, 1.0f};
// Glow strength added over scene 3, weaker than the opening part's.
constexpr float kGlowColor[4] = {0.4f, 0.4f, 0.4f, 0.4f};
constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};

// Regions of "VEXO" and the four cut-outs of "BACK", corners (-w, -h), (w, -h),
// (w, h), (-w, h).
constexpr float kLogoTexCoords[8] = {0.91f, 0.6875f, 0.04f, 0.6875f, 0.04f, 0.0f, 0.91f, 0.0f};
constexpr float kSubtitleTexCoords[8] = {0.912f, 1.0f, 0.0f, 1.0f, 0.0f, 0.773f, 0.912f, 0.773f};
constexpr float kPictureTexCoords[4][8] = {
    {0.705f, 0.555f, 0.277f, 0.555f, 0.277f, 0.04f, 0.705f, 0.04f},
    {0.343f, 0.985f, 0.072f, 0.985f, 0.072f, 0.47f, 0.343f, 0.47f},
    {0.629f, 0.985f, 0.354f, 0.985f, 0.354f, 0.47f, 0.629f, 0.47f},
    {0.941f, 0.985f, 0.646f, 0.985f, 0.646f, 0.47f, 0.941f, 0.47f},
};

// Each cut-out of "BACK" appears at its from time and stays. halfWidth sets the quad width, and
// all cut-outs share one height.
struct PictureShow {
    int from;
    float halfWidth;
};
// The pictures appear in the order 3, 0, 2, 1.
constexpr PictureShow kPictureShows[4] = {
    {32800, 0.5f}, {35500, 0.32f}, {35000, 0.32f}, {30500, 0.342f}};
constexpr float kPictureHalfHeight = 0.127f;

// One zoom-and-pan step of the backdrop: scale and position approach their
// targets within the window.
struct BackdropMove {
    int from, to;
    float scale, scaleDivisor;  // step = d / divisor, the sign giving the direction
    float x, xDivisor;
    float y, yDivisor;
};
// Starting from scale 3 and x -2.7, the first five moves run in 320-long windows spaced 640 apart.
// Each lowers the scale by 0.4 and raises x by 0.54 and y by 0.11, ending at scale 1, x 0 and y
// -0.25.
constexpr BackdropMove kBackdropMoves[] = {
    {35000, 35320, 2.6f, -40, -2.16f, 30, -0.69f, 90},
    {35640, 35960, 2.2f, -40, -1.62f, 30, -0.58f, 90},
    {36280, 36600, 1.8f, -40, -1.08f, 30, -0.47f, 90},
    {36920, 37240, 1.4f, -40, -0.54f, 30, -0.36f, 90},
    {37560, 37880, 1.0f, -40, 0.0f, 30, -0.25f, 90},
    {43000, 44500, 2.0f, 60, 0.5f, 50, -0.15f, 90},
    {55000, 56500, 1.1f, -50, -0.25f, -40, -0.25f, -70},
};

// The mouth pictures in test order: where two windows share a boundary the later
// one wins.
struct MouthPicture {
    int from, to;
    const char* name;
};
// Between 49000 and 53500 the picture goes open, hungry2, then open again.
constexpr MouthPicture kMouthPictures[] = {
    {45000, 47000, "MUND_KUS.JPG"},  {47000, 49000, "MUND_HUNGRIG"},
    {49000, 50500, "MUND_OFFEN"},    {51500, 53500, "MUND_OFFEN"},
    {50500, 51500, "MUND_HUNGRIG2"}, {53500, 62000, "MUND_HUNGRIG3"},
};

nColor Grey(float level) { return {level, level, level}; }

// For UnitRandom values in [0, 1], a petal starts at x in [-1.5, 1.5], y about -1 ±0.125 and z
// -1.1. It rises at 0.5..1 and decays at a rate of 0.75..1.75.
nParticle NewPetal() {
    nParticle petal;
    petal.position.x = (UnitRandom() - 0.5f) * 3.0f;
    petal.position.y = -1.0f - (UnitRandom() - 0.5f) * 0.25f;
    petal.position.z = -1.1f;
    petal.halfHeight = petal.halfWidth = 0.1f;
    // Life is the angle DrawPetals feeds to sin, so a start in [0, π] puts each petal at its own
    // point on the bright-dark arc.
    petal.life = UnitRandom() * kPi;
    petal.velocity = nVector(0.0f, UnitRandom() * 0.5f + 0.5f, 0.0f);
    petal.decay = (UnitRandom() - 0.5f) * 1.0f + 1.25f;
    return petal;
}

}  // namespace

// Scans every entry rather than stopping at the first hit, so the last matching window wins. For
// example, at 51000 only "MUND_HUNGRIG2" matches, and outside all windows the result is null.
const char* MouthPictureAt(int time) {
    const char* name = nullptr;
    for (const MouthPicture& picture : kMouthPictures)
        if (InWindow(time, picture.from, picture.to)) name = picture.name;
    return name;
}

void CPart2::Init() {
    logoColor = {1.0f, 1.0f, 1.0f};
    picturePositions = {nVector(0.0f, 0.2f, -1.1f), nVector(0.7f, 0.0f, -1.1f),
                        nVector(0.0f, 0.0f, -1.1f), nVector(0.0f, 0.0f, -1.1f)};
    // Pictures start opaque and white; DrawPictures fades them together from 40000.
    pictureAlphas.fill(1.0f);
    pictureColors.fill({1.0f, 1.0f, 1.0f});
    mouthScene = ctx.scenes.at(kMouthSceneIndex);
    mouthObject = mouthScene ? mouthScene->ObjectByName(kMouthObjectName) : nullptr;
    mouthCamera = mouthScene ? mouthScene->CameraAt(0) : nullptr;
    // std::rand is seeded before the petals are made, so their layout depends on the seed.
    std::srand(TimeBasedSeed());
    // Cleared first so a repeated Init still leaves exactly kPetalCount petals.
    petals.clear();
    for (int i = 0; i < kPetalCount; ++i) petals.push_back(NewPetal());
}

void CPart2::Release() {
    petals.clear();
    // Drops the vector's capacity as well as its elements.
    petals.shrink_to_fit();
}

void CPart2::Frame(int time, float step, int subIndex) {
    // From 41000 the glow source is rendered offscreen before the screen is cleared.
    if (FromTime(time, 41000)) DrawGlowSource();
    // Uses the sky colour DrawGlowSource leaves set; before 41000 whatever clear colour is current
    // applies.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Draw(time, step, 1);
    if (FromTime(time, 41000)) {
        if (mouthScene) {
            // Scene 3 runs at two-thirds of step and is drawn over the collage, then the mouth
            // plane and the glow follow.
            ctx.scenes.AdvanceScene(kMouthSceneIndex, step / 1.5f, true);
            RenderScene(ctx.scenes.CurrentScene(), 0, ctx.textures, ctx.shaders);
        }
        DrawExtra(time, step, subIndex);
        ctx.post.DrawFullscreen("TARGET", kGlowColor, 1.0f, GL_ONE, GL_ONE);
    }
    DrawFlowersAndGrain();
    if (InWindow(time, 41500, 47000)) DrawPetals(step);
    // A one-time switch from 54000, guarded by slideshowSwitched.
    if (FromTime(time, 54000) && !slideshowSwitched) {
        slideshowSwitched = true;
        // The second range waits as pending, so the slideshow runs on slides 5-15
        // until its next slide change and then stands on slide 5.
        ctx.slideshow.SetRange(5, 15);
        ctx.slideshow.Restart();
        ctx.slideshow.SetRange(5, 15);
    }
}

// Scene 3 at its current frame, minus grain, glowed into "TARGET".
void CPart2::DrawGlowSource() {
    ctx.view.SetViewport(ctx.sequencer.offscreenWidth, ctx.sequencer.offscreenHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (mouthScene) {
        // A near-zero advance makes scene 3 current at its present frame without moving it on;
        // Frame applies the real step later.
        ctx.scenes.AdvanceScene(kMouthSceneIndex, 1e-6f, true);
        RenderScene(ctx.scenes.CurrentScene(), 0, ctx.textures, ctx.shaders);
    }
    // The grain darkens the glow source before the glow pass reads it.
    SubtractGrain();
    ctx.post.GlowPass("TARGET", 0.35f, 2);
    ctx.view.RestoreView();
    // Leaves the sky colour set for the clear in Frame.
    glClearColor(kSkyColor[0], kSkyColor[1], kSkyColor[2], kSkyColor[3]);
}

void CPart2::SubtractGrain() {
    // Reverse subtract gives destination minus source, so the white "NOISE2" darkens the image by
    // the noise. The equation must go back to add, or every later blend would subtract.
    gl.BlendEquationEXT(GL_FUNC_REVERSE_SUBTRACT);
    ctx.post.DrawFullscreen("NOISE2", kWhite, 1.0f, GL_ONE, GL_ONE);
    gl.BlendEquationEXT(GL_FUNC_ADD);
}

void CPart2::Draw(int time, float step, int flag) {
    MoveBackdrop(time, step);
    // Taken after the move so this frame's step is already included.
    const nVector position = BackdropDrawPosition(time, step);
    if (flag != 0) {
        glDisable(GL_BLEND);
        // Before 35000 the fixed sprite "BK_BACK_1" is the backdrop, and from 35000 the slideshow
        // takes its place at the same position and scale.
        if (FromTime(time, 35000)) {
            ctx.slideshow.Advance(step);
            ctx.slideshow.DrawAt(ctx.textures, position.x, position.y, position.z, 1.0f,
                                 backdropScale);
        } else {
            DrawSprite(ctx.textures, position, white.r, white.g, white.b, 1.0f, 0.0f, 1.3f, 0.65f,
                       backdropScale, backdropScale, kStandardSpriteTexCoords, "BK_BACK_1");
        }
    }
    glEnable(GL_BLEND);
    // Logo, captions and pictures are all added with GL_ONE/GL_ONE, so their dimmed colours fade
    // them.
    glBlendFunc(GL_ONE, GL_ONE);
    DrawLogoAndCaptions(time, step);
    DrawPictures(time, step);
    DrawTextCaption(time, step);
    // Resets the modelview for the drawing Frame does next.
    glLoadIdentity();
}

void CPart2::MoveBackdrop(int time, float step) {
    // Each move whose window contains time applies; the table's windows don't overlap, so at most
    // one does.
    for (const BackdropMove& move : kBackdropMoves) {
        if (!InWindow(time, move.from, move.to)) continue;
        // A divisor of -40 at step 1 gives -0.025 per frame, so the first move takes the scale
        // from 3.0 to 2.6 in 16 frames.
        Approach(&backdropScale, move.scale, step / move.scaleDivisor);
        Approach(&backdropPosition.x, move.x, step / move.xDivisor);
        Approach(&backdropPosition.y, move.y, step / move.yDivisor);
    }
    // Picture 3 slides from x 0 toward -0.7 together with the first backdrop move.
    if (InWindow(time, 35000, 35320)) Approach(&picturePositions[3].x, -0.7f, -step / 20.0f);
    // The flowers sink toward -0.5 between 53000 and 54000.
    if (InWindow(time, 53000, 54000)) Approach(&flowerDrop, -0.5f, -step / 20.0f);
}

// The backdrop wobbles until the slideshow takes over.
nVector CPart2::BackdropDrawPosition(int time, float step) {
    const nVector& b = backdropPosition;
    // Outside the wobble window the backdrop sits 0.25 above its stored position, and wobblePhase
    // keeps its value.
    if (!InWindow(time, 19500, 35000)) return nVector(b.x, b.y + 0.25f, b.z);
    wobblePhase += step / 50.0f;
    // x swings ±0.02 and y ±0.014 at twice the frequency, tracing a figure-eight.
    return nVector(b.x + 0.02f * std::sin(wobblePhase),
                   b.y + 0.25f + 0.014f * std::sin(2.0f * wobblePhase), b.z);
}

void CPart2::DrawLogoAndCaptions(int time, float step) {
    if (InWindow(time, 21000, 24000))
        logoPosition.x = std::min(logoPosition.x + step / 30.0f, 0.1f);
    if (InWindow(time, 23000, 25000)) {
        subtitleLevel = std::min(subtitleLevel + step / 70.0f, 1.0f);
        subtitleColor = Grey(subtitleLevel);
    }
    if (InWindow(time, 26000, 27000)) {
        subtitleLevel = std::max(subtitleLevel - step / 30.0f, 0.0f);
        // The logo fades out with the subtitle, sharing its level.
        logoColor = subtitleColor = Grey(subtitleLevel);
    }
    if (InWindow(time, 27000, 28000)) {
        captionLevel = std::min(captionLevel + step / 50.0f, 1.0f);
        captionColor = Grey(captionLevel);
    }
    if (InWindow(time, 29000, 30000)) {
        captionLevel = std::max(captionLevel - step / 50.0f, 0.0f);
        captionColor = Grey(captionLevel);
    }
    // All three are drawn every frame. Outside their windows they keep their last level, so a
    // caption at 0 adds nothing.
    DrawSprite(ctx.textures, logoPosition, logoColor.r, logoColor.g, logoColor.b, 1.0f, 0.0f, 0.6f,
               0.1182f, 1.0f, 1.0f, kLogoTexCoords, "VEXO");
    DrawSprite(ctx.textures, subtitlePosition, subtitleColor.r, subtitleColor.g, subtitleColor.b,
               subtitleLevel, 0.0f, 0.59f, 0.0353f, 1.0f, 1.0f, kSubtitleTexCoords, "VEXO");
    DrawSprite(ctx.textures, captionPosition, captionColor.r, captionColor.g, captionColor.b,
               captionLevel, 0.0f, 0.8f, 0.1f, 1.0f, 1.0f, kStandardSpriteTexCoords, "PRESENT");
}

void CPart2::DrawPictures(int time, float step) {
    if (FromTime(time, 40000)) {
        // From 40000 all four pictures fade together from picture 0's alpha, reaching 0 after 60
        // frames at step 1.
        const float alpha = std::max(pictureAlphas[0] - step / 60.0f, 0.0f);
        pictureAlphas.fill(alpha);
        pictureColors.fill(Grey(alpha));
    }
    for (size_t i = 0; i < std::size(kPictureShows); ++i) {
        // Pictures not yet due are skipped.
        if (!FromTime(time, kPictureShows[i].from)) continue;
        const nColor& color = pictureColors[i];
        DrawSprite(ctx.textures, picturePositions[i], color.r, color.g, color.b, pictureAlphas[i],
                   0.0f, kPictureShows[i].halfWidth, kPictureHalfHeight, 1.0f, 1.0f,
                   kPictureTexCoords[i], "BACK");
    }
}

void CPart2::DrawTextCaption(int time, float step) {
    // Recomputes textColor from textLevel on each draw, so colour and alpha fade together.
    const auto drawText = [this] {
        textColor = Grey(textLevel);
        DrawSprite(ctx.textures, textPosition, textColor.r, textColor.g, textColor.b, textLevel,
                   0.0f, 0.5f, 0.0625f, 1.0f, 1.0f, kStandardSpriteTexCoords, "BK_TEXT");
    };
    // Fades in over 41000..43000 and out over 43000..45000; outside both windows the text isn't
    // drawn.
    if (InWindow(time, 41000, 43000)) {
        Approach(&textLevel, 1.0f, step / 50.0f);
        drawText();
    }
    if (InWindow(time, 43000, 45000)) {
        Approach(&textLevel, 0.0f, -step / 50.0f);
        drawText();
    }
}

void CPart2::DrawFlowersAndGrain() {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const nVector& b = backdropPosition;
    const float s = backdropScale;
    // The flowers follow the backdrop's zoom and pan. At s = 3 and flowerDrop 0 they sit at x b.x
    // - 0.7 and y b.y - 1.4.
    DrawSprite(ctx.textures,
               nVector(b.x + 0.2f - 0.3f * s, flowerDrop + 0.1f + b.y - 0.5f * s, b.z), white.r,
               white.g, white.b, 1.0f, 0.0f, 1.3f, 0.325f, s, s, kStandardSpriteTexCoords,
               "BLUMEN");
    // The noise goes on after the collage and flowers, so the grain lies over both.
    DrawNoiseOverlay(ctx.textures);
}

// Each petal rises and brightens and darkens once as its life runs down to 0;
// dead petals stay dead.
void CPart2::DrawPetals(float step) {
    // Holds the petal sprite state for the duration of the loop.
    const ScopedSpriteState sprites(ctx.textures, "BLUEMCHEN", LightingAfter::On,
                                    BlendFactors{GL_ONE, GL_ONE});
    for (nParticle& petal : petals) {
        MoveParticle(petal, step);
        // Life drops by step/80 times decay. At decay 1.25 and step 1 that is 0.0156 per frame,
        // about 200 frames from π.
        petal.life = std::max(petal.life - (step / 80.0f) * petal.decay, 0.0f);
        if (petal.life <= 0.0f) continue;
        // Brightness and rotation both come from life, so the rotation of life·40 unwinds to 0 as
        // the petal dies.
        const float g = std::sin(petal.life);
        // Push and pop keep each petal's transform from adding to the next petal's.
        glPushMatrix();
        glTranslatef(petal.position.x, petal.position.y, petal.position.z);
        glRotatef(petal.life * 40.0f, 0.0f, 0.0f, 1.0f);
        glColor4f(g, g, g, g);
        DrawParticleQuad(petal);
        glPopMatrix();
    }
}

void CPart2::DrawExtra(int time, float, int) {
    const char* picture = MouthPictureAt(time);
    // Needs a picture for this time, the plane and the camera; outside 45000..62000 nothing is
    // drawn.
    if (!picture || !mouthObject || !mouthCamera) return;
    ctx.textures.BindTexture(picture);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glEnable(GL_LIGHTING);
    ApplyCamera(mouthCamera);
    // Sets and enables each of scene 3's kMaxSceneLights light slots for the lit plane.
    for (unsigned i = 0; i < kMaxSceneLights; ++i) {
        SetLight(*mouthScene, i);
        EnableLight(*mouthScene, i);
    }
    ApplyTransform(mouthObject, ctx.scenes.CurrentScene());
    // Material from the first face, or null for a plane without faces.
    ApplyMaterial(mouthObject->faces.empty() ? nullptr : mouthObject->faces.front().material, 0.0f);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    // Drawn with texture coordinates so the mouth picture maps onto the plane.
    DrawObjectArrays(*mouthObject, true);
    // Restores culling and turns off blending and lighting for later drawing.
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
}
