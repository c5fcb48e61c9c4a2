/*
 * Runs the part after the collage. The slideshow, retimed from 57000, is drawn as a zoomable
 * backdrop, and a caption shows between 61500 and 64000. From 60800 scene 4 is rendered after its
 * line object is drawn into depth only. One-shot flags restart the slideshow on the first frame
 * and at 65500, and change its slide range at 64500. Init must run first to resolve scene 4,
 * "Linie02" and camera 0.
 */
#include "parts/part3.h"

#include <GL/gl.h>

#include "parts/object_arrays.h"
#include "parts/time_window.h"
#include "render/scene_renderer.h"
#include "render/screen_helpers.h"
#include "render/sprites.h"

namespace {

constexpr unsigned kLineSceneIndex = 4;
constexpr const char* kLineObjectName = "Linie02";

}  // namespace

void CPart3::Init() {
    lineScene = ctx.scenes.at(kLineSceneIndex);
    lineObject = lineScene ? lineScene->ObjectByName(kLineObjectName) : nullptr;
    lineCamera = lineScene ? lineScene->CameraAt(0) : nullptr;
}

void CPart3::Frame(int time, float step, int subIndex) {
    // Restarts the slideshow once, on this part's first frame.
    if (firstFrame) {
        firstFrame = false;
        ctx.slideshow.Restart();
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Draw(time, step, subIndex);
    if (FromTime(time, 60800) && lineScene) {
        ctx.scenes.AdvanceScene(kLineSceneIndex, step / 1.5f, true);
        // The line writes only depth before the scene renders, so it can hide scene geometry
        // behind it.
        DrawExtra(time, step, subIndex);
        RenderScene(ctx.scenes.CurrentScene(), 0, ctx.textures, ctx.shaders);
    }
    if (FromTime(time, 64500) && !rangeSwitched) {
        rangeSwitched = true;
        // Taken over by the slideshow at its next slide change.
        ctx.slideshow.SetRange(16, 17);
    }
    if (FromTime(time, 65500) && !restarted) {
        restarted = true;
        ctx.slideshow.Restart();
    }
    DrawNoiseOverlay(ctx.textures);
}

void CPart3::Draw(int time, float step, int) {
    if (FromTime(time, 57000)) {
        // Timing is reapplied every frame from 57000 before the slideshow advances.
        ctx.slideshow.SetTiming(25.0f, 1.79f);
        ctx.slideshow.Advance(step);
    }
    if (InWindow(time, 60500, 61000)) {
        // Between 60500 and 61000 the backdrop zooms toward scale 1.5 and centres at x 0, y 0.2.
        Approach(&backdropScale, 1.5f, step / 60.0f);
        Approach(&backdropPosition.y, 0.2f, step / 60.0f);
        Approach(&backdropPosition.x, 0.0f, step / 60.0f);
    }
    ctx.slideshow.DrawAt(ctx.textures, backdropPosition.x, backdropPosition.y, backdropPosition.z,
                         1.0f, backdropScale);
    // The fade-in window opens at 6200, long before this part runs, so the
    // caption is already at full level when it first shows at 61500.
    if (InWindow(time, 6200, 62500)) Approach(&captionLevel, 1.0f, step / 20.0f);
    // The fade-out window starts where drawing stops, so it only lowers the level kept afterwards.
    if (InWindow(time, 64000, 64500)) Approach(&captionLevel, 0.0f, -step / 20.0f);
    if (InWindow(time, 61500, 64000)) {
        captionColor = {captionLevel, captionLevel, captionLevel};
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        DrawSprite(ctx.textures, captionPosition, captionColor.r, captionColor.g, captionColor.b,
                   captionLevel, 0.0f, 0.65f, 0.1625f, 1.0f, 1.0f, kStandardSpriteTexCoords,
                   "PLANTSCHKUH");
        glDisable(GL_BLEND);
    }
    // From 66000 the backdrop zooms back out toward scale 3.
    if (FromTime(time, 66000)) Approach(&backdropScale, 3.0f, step / 50.0f);
}

void CPart3::DrawExtra(int, float, int) {
    if (!lineObject || !lineCamera) return;
    ApplyCamera(lineCamera);
    ApplyTransform(lineObject, ctx.scenes.CurrentScene());
    // Colour writes are off, so the line only affects depth.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    DrawObjectArrays(*lineObject, false);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}
