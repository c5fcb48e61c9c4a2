/*
 * Draws scene 1 twice per frame. The first pass renders it in the offscreen corner with a
 * negligible step and glows it into "TARGET". The second renders it on screen over the slideshow
 * backdrop with the real step, then draws the caption, adds the glow tinted by overlayColor and
 * lays film grain on top. The playback divisor sets how fast the scene runs: a flagged beat drops
 * it to 0.5, and it eases back toward 1.45.
 */
#include "parts/part5.h"

#include <GL/gl.h>

#include "render/scene_renderer.h"
#include "render/screen_helpers.h"
#include "render/sprites.h"

namespace {

constexpr unsigned kSceneIndex = 1;
constexpr float kSkyColor[4] = {0.25f, 0.5f, 1.0f, 1.0f};
// The offscreen pass evaluates the scene where it stands: a step too small to
// matter, so the on-screen pass moves it on.
constexpr float kStandStillStep = 1e-6f;

}  // namespace

void CPart5::Frame(int time, float step, int subIndex) {
    ctx.view.SetViewport(ctx.sequencer.offscreenWidth, ctx.sequencer.offscreenHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Starting at 1.25, the divisor creeps up toward 1.45 at step / 30. After a beat it is 0.5, so
    // the scene runs at twice the frame step and slows down from there.
    Approach(&playbackDivisor, 1.45f, step / 30.0f);
    UpdateBeat(time);
    // The tiny step is divided by the same divisor, so even at 0.5 it stays far too small to move
    // the scene.
    DrawExtra(time, kStandStillStep, subIndex);
    ctx.post.GlowPass("TARGET", 0.35f, 2);

    ctx.view.RestoreView();
    glClearColor(kSkyColor[0], kSkyColor[1], kSkyColor[2], kSkyColor[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ctx.slideshow.Advance(step);
    ctx.slideshow.DrawAt(ctx.textures, backdropPosition.x, backdropPosition.y, backdropPosition.z,
                         backdropPosition.w, backdropScale);
    DrawExtra(time, step, subIndex);
    Draw(time, step, subIndex);
    ctx.post.DrawFullscreen("TARGET", overlayColor, 1.0f, GL_ONE, GL_ONE);
    DrawNoiseOverlay(ctx.textures);
}

void CPart5::UpdateBeat(int time) {
    // Beat times are compared without delay, and one beat is consumed per frame.
    if (beatPosition >= kPulseBeatCount || time < kPulseBeatTimes[beatPosition]) return;
    ++beatPosition;
    // The flag belongs to the new position; past the list it counts as 0.
    if (beatPosition < kPulseBeatCount && kPulseBeatFlags[beatPosition] == 1) {
        playbackDivisor = 0.5f;
        captionLevel = 1.0f;
        captionScale = 1.0f;
    }
}

void CPart5::DrawExtra(int, float step, int) {
    if (!ctx.scenes.at(kSceneIndex)) return;
    ctx.scenes.AdvanceScene(kSceneIndex, step / playbackDivisor, true);
    RenderScene(ctx.scenes.CurrentScene(), 0, ctx.textures, ctx.shaders);
}

void CPart5::Draw(int, float step, int) {
    Approach(&captionLevel, 0.0f, -step / 40.0f);
    // The caption grows from scale 1 toward 4 while its level fades, so it zooms out as it
    // disappears.
    Approach(&captionScale, 4.0f, step / 30.0f);
    captionColor.Set(captionLevel, captionLevel, captionLevel);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    DrawSprite(ctx.textures, captionPosition, captionColor.r, captionColor.g, captionColor.b,
               captionLevel, 0.0f, 0.5f, 0.0625f, captionScale, captionScale,
               kStandardSpriteTexCoords, "PULLOVERSCHWEIN");
    glDisable(GL_BLEND);
}
