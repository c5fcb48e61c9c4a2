/*
 * Draws the title section each frame in a fixed order. First the dollar sign is drawn alone at the
 * offscreen size and blurred into "TARGET". Then the screen is cleared to sky blue, and the single
 * backdrop slide is drawn, followed by the title and spray. Scene 8 plays from 180000, the dollar
 * sign from 181000, and one spinning flare in each of two one-second windows. Last, the blurred
 * glow is added over everything, then the noise. All motion lives in members that are never reset,
 * so each frame continues from the last.
 */
#include "parts/part8.h"

#include <GL/gl.h>

#include <cmath>

#include "parts/spray_dots.h"
#include "parts/sprite_quad.h"
#include "parts/time_window.h"
#include "platform/gl_api.h"
#include "render/copy_to_texture.h"
#include "render/scene_renderer.h"
#include "render/screen_helpers.h"
#include "render/sprite_state.h"
#include "render/sprites.h"

namespace {

constexpr unsigned kSceneIndex = 8;
// The slideshow range is pinned to this one slide, so the backdrop never changes.
constexpr int kBackdropSlide = 25;

constexpr float kSkyColor[4] = {0.25f, 0.5f, 1.0f, 1.0f};
// Each spray point turns the angle 0.33 further and drops 0.003. Over 100 points the height runs
// from 0.147 down to -0.15, and x = sin·0.75 + 0.25 swings between -0.5 and 1.0.
constexpr float kSprayAngleStep = 0.33f;
constexpr float kSprayHeightStep = 0.003f;
// Brightness is |sin(angle)|. Turning from 0 toward this value lights the flare from 0 up to 1 (at
// about 1.57) and back to almost 0, so it flashes once.
constexpr float kFlareTurn = 3.14159f;

// The sign hangs below its pivot: corners (-0.5, -1), (0.5, -1), (0.5, 0), (-0.5, 0).
void DollarQuad() {
    // With the pivot on the top edge, the rotation in DrawExtra swings the sign like a pendulum.
    constexpr float kCorners[4][2] = {{-0.5f, -1.0f}, {0.5f, -1.0f}, {0.5f, 0.0f}, {-0.5f, 0.0f}};
    DrawSpriteQuad(kCorners);
}

}  // namespace

void CPart8::Init() {
    // The loop is bounded by the list size, not a counter, so a second Init adds nothing.
    while (sprayPoints.size() < size_t(kTitleSprayPoints)) {
        sprayAngle += kSprayAngleStep;
        sprayHeight -= kSprayHeightStep;
        sprayPoints.emplace_back(std::sin(sprayAngle) * 0.75f + 0.25f, sprayHeight, kSprayDotDepth);
    }
}

void CPart8::Frame(int time, float step, int subIndex) {
    if (!started) {
        started = true;
        // This runs on the first frame only, so the slideshow is restarted once, on entry.
        ctx.slideshow.SetRange(kBackdropSlide, kBackdropSlide);
        ctx.slideshow.Restart();
    }

    // The glow pass leaves the dollar in the frame buffer; the clear below wipes it before the
    // visible frame is drawn.
    DrawGlowSource(time, subIndex);
    glClearColor(kSkyColor[0], kSkyColor[1], kSkyColor[2], kSkyColor[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    Draw(time, step, subIndex);

    // Scene 8 plays once and stops at its last frame.
    if (FromTime(time, 180000) && ctx.scenes.at(kSceneIndex)) {
        ctx.scenes.AdvanceScene(kSceneIndex, step / 2.0f, false);
        RenderScene(ctx.scenes.CurrentScene(), 0, ctx.textures, ctx.shaders);
    }

    // Only this call passes the real step. The glow pass passes 0, so the dollar advances once per
    // frame.
    DrawExtra(time, step, subIndex);

    if (InWindow(time, 181000, 182000)) {
        // Both windows share flareAngle. The second flare starts from wherever the first left the
        // angle and turns it back toward 0.
        AdvanceFlare(kFlareTurn, step / 10.0f);
        DrawFlare(flarePositions[0]);
    }
    if (InWindow(time, 182000, 183000)) {
        AdvanceFlare(0.0f, -step / 10.0f);
        DrawFlare(flarePositions[1]);
    }

    // GL_ONE, GL_ONE adds the blurred dollar at 0.75 strength, giving the glow.
    ctx.post.DrawFullscreen("TARGET", overlayColor, 1.0f, GL_ONE, GL_ONE);
    DrawNoiseOverlay(ctx.textures);
}

// The dollar alone, drawn where it stands in the offscreen corner, blurred into
// "TARGET"; then the view is back on screen.
void CPart8::DrawGlowSource(int time, int subIndex) {
    const int offscreenWidth = ctx.sequencer.offscreenWidth;
    const int offscreenHeight = ctx.sequencer.offscreenHeight;
    ctx.view.SetViewport(offscreenWidth, offscreenHeight);
    // A black clear keeps only the dollar in the copy that gets blurred.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawExtra(time, 0.0f, subIndex);
    CopyToTexture(ctx.textures, "BLUR", 0, 0, offscreenWidth, offscreenHeight, 0, 0, 0);
    ctx.post.BlurTexture("TARGET", "BLUR", 3, kGlowBlurSize);
    ctx.view.RestoreView();
}

void CPart8::AdvanceFlare(float target, float step) {
    Approach(&flareAngle, target, step);
    const float f = std::fabs(std::sin(flareAngle));
    flareColor = {f, f, f};
}

void CPart8::DrawFlare(const nVector& position) {
    const float f = flareColor.r;
    // Scale grows with brightness, from 0.5 when dark to 3.0 at full.
    const float scale = 2.5f * f + 0.5f;
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    DrawSprite(ctx.textures, position, f, f, f, f, flareAngle * 15.0f, 0.1f, 0.1f, scale, scale,
               kStandardSpriteTexCoords, "FLARE");
    glDisable(GL_BLEND);
}

void CPart8::AdvanceDollar(float step) {
    // The dollar starts at y = -1.06 and climbs step/20 per frame. Only once it has reached 0 does
    // the phase start moving, giving a ±25° swing.
    Approach(&dollarPosition.y, 0.0f, step / 20.0f);
    if (NearlyEqual(dollarPosition.y, 0.0f)) dollarPhase += step / 10.0f;
}

void CPart8::DrawExtra(int time, float step, int) {
    // Before 181000 the dollar neither moves nor draws, in either pass.
    if (!FromTime(time, 181000)) return;
    AdvanceDollar(step);

    // Lighting stays off afterwards, as the glow pass blurs right after this.
    const ScopedSpriteState sprite(ctx.textures, "DOLLAR", LightingAfter::Off,
                                   BlendFactors{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA});
    glTranslatef(dollarPosition.x, dollarPosition.y, dollarPosition.z);
    glRotatef(std::sin(dollarPhase) * 25.0f, 0.0f, 0.0f, 1.0f);
    // A 0.4 scale makes the sign 0.4 wide, hanging 0.4 below the pivot.
    glScalef(0.4f, 0.4f, 1.0f);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    DollarQuad();
}

void CPart8::Draw(int time, float step, int) {
    ctx.slideshow.Advance(step);
    ctx.slideshow.DrawAt(ctx.textures, backdropPosition.x, backdropPosition.y, backdropPosition.z,
                         1.0f, backdropScale);
    if (FromTime(time, 182000)) DrawTitleAndSpray(step);
}

// The title writes only its texture alpha into the frame buffer; the dots then
// add their colour weighted by one minus that alpha, so paint shows only where
// the title's alpha is below 1.
void CPart8::DrawTitleAndSpray(float step) {
    // The count climbs toward all 100 points by step per frame, so the dots appear progressively.
    Approach(&sprayCount, float(kTitleSprayPoints), step);

    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    DrawSprite(ctx.textures, titlePosition, titleColor.r, titleColor.g, titleColor.b, 1.0f, -15.0f,
               0.75f, 0.1875f, 1.0f, 1.0f, kStandardSpriteTexCoords, "PLASTIKGANGSTER");

    // A pan of 0 leaves the dots where Init placed them.
    DrawSprayDots(ctx.textures, sprayPoints, sprayCount, 0.0f);
}
