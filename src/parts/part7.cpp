/*
 * Runs a section with two scenes. From 154200 to 160000, the bottle object of scene 6 breaks into
 * one shard per face, and the shards fly apart. From 165000 to 185000, scene 7 and its hair plane
 * are drawn, with a glow source rendered offscreen up to 172300. Over a shaking, zooming slideshow
 * backdrop limited to slides 21–24, the part draws a two-line caption, flipping pictures with a
 * rising badge, a second caption and a pulsing figure, each in its own time window. Frame sets the
 * pass order: offscreen glow, screen clear, Draw, shards, hair scene, added glow, film grain.
 */
#include "parts/part7.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "parts/object_arrays.h"
#include "parts/sprite_quad.h"
#include "parts/time_window.h"
#include "parts/unit_random.h"
#include "platform/gl_api.h"
#include "render/scene_renderer.h"
#include "render/screen_helpers.h"
#include "render/sprite_state.h"
#include "render/sprites.h"
#include "scene3ds/vector.h"

namespace {

constexpr unsigned kBottleSceneIndex = 6;
constexpr unsigned kHairSceneIndex = 7;
// Both ends of the backdrop range, set once on the first frame.
constexpr int kFirstBackdropSlide = 21;
constexpr int kLastBackdropSlide = 24;

constexpr float kSkyColor[4] = {0.25f, 0.5f, 1.0f, 1.0f};
constexpr float kGlowColor[4] = {1.0f, 0.363f, 0.96f, 0.75f};
// The offscreen pass draws the hair plane with a step too small to move anything.
constexpr float kOffscreenStep = 1e-7f;
// Converts the object's rotation angle into the degrees glRotatef takes.
constexpr float kRadiansToDegrees = 180.0f / kPi;
constexpr float kHalfTurn = 3.14159f;

// The caption texture holds two lines: line 1 in the lower half of t, line 2 in the upper.
constexpr float kCaptionLine1TexCoords[8] = {1, 0.5f, 0, 0.5f, 0, 0, 1, 0};
constexpr float kCaptionLine2TexCoords[8] = {1, 1, 0, 1, 0, 0.5f, 1, 0.5f};

// The shards tumble about this axis as they fly.
constexpr float kShardSpinAxis[3] = {0.25f, 0.9f, 0.45f};

// A unit quad centred on the origin; DrawFigure sizes and places it with the matrix.
void FigureQuad() {
    constexpr float kCorners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    DrawSpriteQuad(kCorners);
}

nShard NewShard() {
    // One draw per statement: the order of the draws is part of the picture.
    nShard shard;
    // For draws u in [0, 1], x and z spread from -1 to 1. y is at least 0.2, so the shards fly
    // upward, and speed and spin fall between 0.5 and 1.5.
    shard.direction.x = (UnitRandom() - 0.5f) * 2.0f;
    shard.direction.y = (UnitRandom() + 0.1f) * 2.0f;
    shard.direction.z = (UnitRandom() - 0.5f) * 2.0f;
    shard.speed = UnitRandom() + 0.5f;
    shard.spin = UnitRandom() + 0.5f;
    shard.progress = 0.0f;
    return shard;
}

size_t DrawableFaces(const nObject& object) {
    // A negative faceCount gives 0. A count larger than the face array is cut down to its size: a
    // faceCount of 500 with 480 faces gives 480.
    return std::min(size_t(std::max(object.faceCount, 0)), object.faces.size());
}

// One face as a triangle with per-vertex texture coordinates on unit 0, normals
// and positions; indices outside the vertex array are left out, coordinates a
// short set lacks are taken as (0, 0).
void FaceTriangle(const nObject& object, const nFace& face, const nTexCoordSet* texCoords) {
    glBegin(GL_TRIANGLES);
    for (int index : {face.a, face.b, face.c}) {
        if (index < 0 || size_t(index) >= object.vertices.size()) continue;
        // The texture coordinates fall back to (0, 0) when there is no set or the set is shorter
        // than the vertex index.
        const bool hasUv = texCoords && size_t(index) < texCoords->size();
        gl.MultiTexCoord2fARB(GL_TEXTURE0, hasUv ? (*texCoords)[size_t(index)][0] : 0.0f,
                              hasUv ? (*texCoords)[size_t(index)][1] : 0.0f);
        const nVertex& vertex = object.vertices[size_t(index)];
        glNormal3f(vertex.normal.x, vertex.normal.y, vertex.normal.z);
        glVertex3f(vertex.position.x, vertex.position.y, vertex.position.z);
    }
    glEnd();
}

}  // namespace

void CPart7::Init() {
    nScene* hairScene = ctx.scenes.at(kHairSceneIndex);
    hairPlane = hairScene ? hairScene->ObjectByName("Ebene01") : nullptr;
    hairCamera = hairScene ? hairScene->CameraAt(0) : nullptr;
    nScene* bottleScene = ctx.scenes.at(kBottleSceneIndex);
    bottle = bottleScene ? bottleScene->ObjectByName("Linie01") : nullptr;
    bottleCamera = bottleScene ? bottleScene->CameraAt(0) : nullptr;

    // Clearing first keeps a second Init from appending shards to the old ones.
    shards.clear();
    // Without the bottle there are no shards, and DrawShards returns before drawing.
    if (!bottle) return;
    const size_t faceCount = DrawableFaces(*bottle);
    shards.reserve(faceCount);
    for (size_t f = 0; f < faceCount; ++f) shards.push_back(NewShard());
}

void CPart7::Release() {
    shards.clear();
    // shrink_to_fit also gives back the reserved memory.
    shards.shrink_to_fit();
}

void CPart7::Frame(int time, float step, int subIndex) {
    if (!started) {
        started = true;
        ctx.slideshow.SetRange(kFirstBackdropSlide, kLastBackdropSlide);
        ctx.slideshow.Restart();
    }

    // The glow ends at 172300, but the hair scene goes on being drawn to 185000.
    const bool hairSceneShown = InWindow(time, 165000, 185000);
    const bool glowShown = InWindow(time, 165000, 172300);
    const bool hasHairScene = ctx.scenes.at(kHairSceneIndex) != nullptr;
    if (hairSceneShown) {
        // Glow source: scene 7 and its hair plane in the offscreen corner.
        ctx.scenes.AdvanceScene(kHairSceneIndex, step / 2.0f, false);
        ctx.view.SetViewport(ctx.sequencer.offscreenWidth, ctx.sequencer.offscreenHeight);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (hasHairScene) RenderScene(ctx.scenes.CurrentScene(), 0, ctx.textures, ctx.shaders);
        // Flag 0 draws only the hair plane, and only from 170000, so before then the glow source
        // is the scene alone.
        DrawExtra(time, kOffscreenStep, 0);
        if (glowShown) ctx.post.GlowPass("TARGET1", 0.5f, 3);
        ctx.view.RestoreView();
    }

    glClearColor(kSkyColor[0], kSkyColor[1], kSkyColor[2], kSkyColor[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Draw(time, step, subIndex);

    if (InWindow(time, 154200, 160000)) {
        // Scene 6 is advanced only inside this window; flag 1 adds the flying shards.
        ctx.scenes.AdvanceScene(kBottleSceneIndex, step / 1.5f, true);
        DrawExtra(time, step, 1);
    }
    if (hairSceneShown) {
        DrawExtra(time, step, 0);
        if (hasHairScene) RenderScene(ctx.scenes.CurrentScene(), 0, ctx.textures, ctx.shaders);
    }
    // This also draws the hair plane from 170000 on, and the shards again when subIndex is 1.
    DrawExtra(time, step, subIndex);
    if (glowShown) ctx.post.DrawFullscreen("TARGET1", kGlowColor, 1.0f, GL_ONE, GL_ONE);
    DrawNoiseOverlay(ctx.textures);
}

bool CPart7::AdvancePicture(float step) {
    // The timer rises by step / 20 to 1. Once it reaches 1 it restarts, and the picture moves on.
    Approach(&pictureTimer, 1.0f, step / 20.0f);
    if (pictureTimer < 0.999999f) return false;
    pictureTimer = 0.0f;
    // The index bounces between 0 and the last picture: 0, 1, …, last, …, 1, 0, 1. Each change
    // restarts the badge at full level below the caption.
    pictureIndex += pictureDirection;
    if (pictureIndex == kFlipPictureCount - 1 || pictureIndex == 0)
        pictureDirection = -pictureDirection;
    badgeLevel = 1.0f;
    badgeHeight = -0.1f;
    return true;
}

void CPart7::AdvanceBackdrop(int time, float step) {
    // First a slight zoom to 2 with a small pan; then from 172000 a zoom to 10 toward (-0.7,
    // -1.3).
    if (InWindow(time, 168500, 169500)) {
        Approach(&backdropScale, 2.0f, step / 40.0f);
        Approach(&backdropPosition.x, 0.1f, -step / 240.0f);
        Approach(&backdropPosition.y, -0.1f, -step / 360.0f);
    }
    if (InWindow(time, 172000, 174000)) {
        Approach(&backdropScale, 10.0f, step / 20.0f);
        Approach(&backdropPosition.x, -0.7f, -step / 90.0f);
        Approach(&backdropPosition.y, -1.3f, -step / 74.0f);
    }
}

// The shake follows the frame step, not the clock, so it jitters with the frame time.
void CPart7::DrawBackdrop(int time, float step) {
    ctx.slideshow.Advance(step);
    AdvanceBackdrop(time, step);
    float x = backdropPosition.x;
    float y = backdropPosition.y;
    // For 500 the backdrop shakes by up to 0.075 in x and y.
    if (InWindow(time, 154500, 155000)) {
        x += 0.075f * std::sin(16.0f * step);
        y -= 0.075f * std::cos(28.0f * step);
    }
    ctx.slideshow.DrawAt(ctx.textures, x, y, backdropPosition.z, 1.0f, backdropScale);
}

void CPart7::Draw(int time, float step, int) {
    DrawBackdrop(time, step);
    // The caption level fades in over 155000–156000 and 164000–165000, and fades out over
    // 159000–161000.
    if (InWindow(time, 155000, 156000) || InWindow(time, 164000, 165000))
        Approach(&captionLevel, 1.0f, step / 20.0f);
    if (InWindow(time, 159000, 161000)) Approach(&captionLevel, 0.0f, -step / 30.0f);

    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    if (InWindow(time, 155000, 165000)) DrawCaptionAndPictures(time, step);
    if (InWindow(time, 170000, 174000)) DrawSecondCaption(time, step);
    if (InWindow(time, 169000, 175000)) DrawFigure(time, step);
    glDisable(GL_BLEND);
}

void CPart7::DrawCaptionAndPictures(int time, float step) {
    const float level = captionLevel;
    if (InWindow(time, 155000, 162000))
        DrawSprite(ctx.textures, captionPosition, level, level, level, level, 0.0f, 0.25f, 0.0625f,
                   1.75f, 1.75f, kCaptionLine1TexCoords, "ACTIMEL_TEXT");
    if (FromTime(time, 159000)) {
        const float other = 1.0f - level;
        DrawSprite(ctx.textures, captionPosition, other, other, other, other, 0.0f, 0.25f, 0.0625f,
                   1.75f, 1.75f, kCaptionLine2TexCoords, "ACTIMEL_TEXT");
    }
    if (!FromTime(time, 157000)) return;

    // The pictures and badge use alpha blending; Draw switches blending off afterwards.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    AdvancePicture(step);
    DrawSprite(ctx.textures, picturePosition, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.5f, 0.25f, 0.85f,
               0.85f, kStandardSpriteTexCoords, pictureNames[size_t(pictureIndex)]);
    // The badge rises by step / 100 and fades by step / 50 until the next picture change resets
    // it.
    badgeHeight += step / 100.0f;
    Approach(&badgeLevel, 0.0f, -step / 50.0f);
    DrawSprite(ctx.textures, nVector(-0.1f, badgeHeight, -1.1f), badgeLevel, badgeLevel, badgeLevel,
               badgeLevel, 0.0f, 0.1f, 0.1f, 1.0f, 1.0f, kStandardSpriteTexCoords, "ONEUP");
}

void CPart7::DrawSecondCaption(int time, float step) {
    // Fades in over 170000–171000 and out over 172000–173000; in between the level holds.
    if (InWindow(time, 170000, 171000)) Approach(&secondCaptionLevel, 1.0f, step / 30.0f);
    if (InWindow(time, 172000, 173000)) Approach(&secondCaptionLevel, 0.0f, -step / 30.0f);
    const float level = secondCaptionLevel;
    DrawSprite(ctx.textures, secondCaptionPosition, level, level, level, level, 0.0f, 0.5f, 0.0625f,
               1.25f, 1.25f, kStandardSpriteTexCoords, "SCHMAUS_TEXT");
}

void CPart7::DrawFigure(int time, float step) {
    if (InWindow(time, 169000, 171000)) Approach(&figurePosition.x, -0.65f, step / 10.0f);
    // Once the angle reaches about π, pulse = sin(angle) + 1 is about 1, so the figure's scale
    // settles near 1.
    if (InWindow(time, 170000, 172000)) Approach(&figurePulseAngle, kHalfTurn, step / 10.0f);
    // In its last window the figure slides off down and to the left while tilting toward 45
    // degrees.
    if (InWindow(time, 173300, 175000)) {
        Approach(&figurePosition.x, -1.65f, -step / 30.0f);
        Approach(&figurePosition.y, -0.3f, -step / 30.0f);
        Approach(&figureTilt, 45.0f, 2.0f * step);
    }

    const float pulse = std::sin(figurePulseAngle) + 1.0f;
    // This binds "MANN" with alpha blending, and leaves lighting off when the object goes out of
    // scope.
    const ScopedSpriteState sprite(ctx.textures, "MANN", LightingAfter::Off,
                                   BlendFactors{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA});
    glTranslatef(figurePosition.x, figurePosition.y, figurePosition.z);
    glRotatef(figureTilt, 0.0f, 0.0f, 1.0f);
    glScalef(pulse, pulse, 1.0f);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    FigureQuad();
}

void CPart7::DrawExtra(int time, float step, int flag) {
    if (FromTime(time, 170000)) DrawHairPlane();
    // Only flag 1 draws the shards; the hair plane depends on the time alone.
    if (flag == 1) DrawShards(time, step);
}

void CPart7::DrawHairPlane() {
    // The hair plane needs both its object and scene 7's camera 0.
    if (!hairPlane || !hairCamera) return;
    ApplyCamera(hairCamera);
    ApplyTransform(hairPlane, ctx.scenes.CurrentScene());
    ctx.textures.BindTexture("HAAR2_1.JPG");
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_LIGHTING);
    // While the translucent plane is drawn, it writes no depth, so it does not hide what is drawn
    // after it. Blending, lighting and the depth mask are set back afterwards.
    glDepthMask(GL_FALSE);
    DrawObjectArrays(*hairPlane, true);
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glDepthMask(GL_TRUE);
}

// Every face of the bottle drawn on its own, pushed out along its direction and
// tumbled; the object's own placement is its position and rotation about the pivot.
void CPart7::DrawShards(int time, float step) {
    // The shards' progress grows from 156400 before the object check, so their travel keeps
    // counting even on frames where nothing is drawn.
    if (FromTime(time, 156400))
        for (nShard& shard : shards) shard.progress += step * 20.0f;
    if (!bottle || !bottleCamera) return;

    const nObject& object = *bottle;
    ApplyCamera(bottleCamera);
    ctx.textures.BindTexture("ACTIMEL1.JPG");
    ctx.shaders.EnableProgram(object.programName.c_str());
    // The last texture-coordinate set is used; with none, or an empty one, every vertex gets (0,
    // 0).
    const nTexCoordSet* texCoords =
        object.texCoordSets.empty() || object.texCoordSets.back().empty()
            ? nullptr
            : &object.texCoordSets.back();
    float angle = 0.0f, axisX = 0.0f, axisY = 0.0f, axisZ = 0.0f;
    object.rotation.ToAxisAngle(angle, axisX, axisY, axisZ);

    const nVector& pivot = object.pivot;
    // This bounds the loop by both the shard count and the drawable faces, so neither array is
    // indexed past its end.
    const size_t faceCount = std::min(shards.size(), DrawableFaces(object));
    for (size_t f = 0; f < faceCount; ++f) {
        const nShard& shard = shards[f];
        // With speed 1 and progress 100, the shard has moved 100 along its direction and tumbled
        // 100 degrees times its spin.
        const float travel = shard.speed * shard.progress;
        glPushMatrix();
        // Read from the vertex outward: the face is turned by the object's rotation, then by its
        // tumble, then moved by the object position plus the travel. The two pivot translations
        // sum to zero.
        glTranslatef(pivot.x, pivot.y, pivot.z);
        glTranslatef(shard.direction.x * travel, shard.direction.y * travel,
                     shard.direction.z * travel);
        glTranslatef(object.position.x, object.position.y, object.position.z);
        glTranslatef(-pivot.x, -pivot.y, -pivot.z);
        glRotatef(shard.spin * travel, kShardSpinAxis[0], kShardSpinAxis[1], kShardSpinAxis[2]);
        glRotatef(angle * kRadiansToDegrees, axisX, axisY, axisZ);
        FaceTriangle(object, object.faces[f], texCoords);
        glPopMatrix();
    }
    ctx.shaders.DisableProgram(object.programName.c_str());
}
