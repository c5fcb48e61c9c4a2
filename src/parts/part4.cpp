/*
 * Runs the section built on scene 5. Each frame first renders three glow sources into the
 * offscreen corner: the blurred hearts, the hairpiece, and scene 5 with one photo plane. It then
 * clears to sky blue and draws the zooming slideshow backdrop, the caption and the strip, then
 * scene 5 with its photo planes, adds the glow targets additively and lays film grain over the
 * result. A beat table drives timed events: UpdateBeats walks through it, and each beat it fires
 * flashes the caption, toggles thresholded drawing or pulses the hairpiece glow, then resets the
 * program name on every object of scene 5 to match. Init must run before Frame so the object
 * pointers, hearts and strip geometry exist.
 */
#include "parts/part4.h"

#include <GL/gl.h>

#include <cmath>

#include "parts/object_arrays.h"
#include "parts/time_window.h"
#include "parts/unit_random.h"
#include "platform/gl_api.h"
#include "render/copy_to_texture.h"
#include "render/scene_renderer.h"
#include "render/screen_helpers.h"
#include "render/sprite_state.h"
#include "render/sprites.h"
#include "scene3ds/vector.h"
#include "timeline/demo_seed.h"

// clang-format off
const std::array<nBeat, kBeatCount> kPowerOmiBeats = {{
    {66500, 3}, {66950, 3}, {67250, 3}, {67600, 3}, {67970, 3}, {68400, 3}, {68860, 3},
    {69300, 3}, {69600, 3}, {70000, 3}, {70340, 3}, {70620, 3}, {71200, 3}, {71600, 3},
    {71900, 3}, {72400, 3}, {72680, 3}, {73550, 3}, {74000, 3}, {74300, 3}, {75300, 3},
    {75900, 3}, {76360, 2}, {76660, 2}, {76800, 3}, {77250, 2}, {77400, 3}, {77820, 2},
    {78270, 3}, {78720, 2}, {79000, 2}, {79170, 1}, {79600, 3}, {79750, 1}, {80040, 3},
    {80190, 3}, {80360, 1}, {81060, 3}, {81360, 3}, {81510, 1}, {81960, 3}, {82100, 3},
    {82540, 3}, {82980, 3}, {83420, 3}, {83730, 3}, {83870, 3}, {84320, 3}, {84450, 3},
    {84750, 3}, {84900, 3}, {85330, 3}, {85770, 3}, {86070, 3}, {86230, 3},
}};
// clang-format on

namespace {

// The same index is used to fetch the scene pointer and to advance it, so both refer to one scene.
constexpr unsigned kSceneIndex = 5;
// This name is looked up as a program in Init, assigned to every scene object while thresholdMode
// is on, and compared against a plane's programName in DrawPlane.
constexpr const char* kThresholdProgram = "THRESHOLD_PROG";
constexpr const char* kSceneProgram = "PROG1";

constexpr float kSkyColor[4] = {0.25f, 0.5f, 1.0f, 1.0f};
constexpr float kGlowColor[4] = {0.75f, 0.75f, 0.75f, 0.75f};
// The hearts spiral in on this point; UpdateAndDrawHearts aims each heart's velocity at it again
// every frame.
constexpr float kHeartCentreX = -0.5f;
constexpr float kHeartCentreY = 0.1f;

// The strip spans x from -0.55 to 0.55 and y from -0.06875 to 0.06875 before any ripple is
// applied.
constexpr float kStripHalfHeight = 0.06875f;
constexpr float kStripHalfWidth = 0.55f;
constexpr float kRippleAmplitude = 0.75f;

// With a draw u from UnitRandom, x = (u - 0.5) * 0.75, so u = 0 gives -0.375 and u = 1 gives
// 0.375. The decay works out the same way, from 1.375 to 2.625. A reborn heart starts at life π,
// where its brightness sin(life) is 0. The random life used in Init staggers the hearts so they do
// not all die together.
void PlaceHeartAtRandom(nParticle& heart, bool randomLife) {
    heart.position.x = (UnitRandom() - 0.5f) * 0.75f;
    heart.position.y = (UnitRandom() - 0.5f) * 0.75f;
    heart.position.z = -1.1f;
    heart.halfWidth = heart.halfHeight = 0.05f;
    heart.life = randomLife ? UnitRandom() * kPi : kPi;
    heart.velocity = nVector(kHeartCentreX - heart.position.x, kHeartCentreY - heart.position.y, 0);
    heart.decay = (UnitRandom() - 0.5f) * 1.25f + 2.0f;
}

}  // namespace

// If scene 5 is missing, every pointer stays null and each drawer that needs one returns early.
void CPart4::Init() {
    scene = ctx.scenes.at(kSceneIndex);
    photoPlane = scene ? scene->ObjectByName("Ebene01") : nullptr;
    lickerPlane = scene ? scene->ObjectByName("Ebene02") : nullptr;
    hairpiece = scene ? scene->ObjectByName("Toupet") : nullptr;
    camera = scene ? scene->CameraAt(0) : nullptr;
    thresholdProgram = ctx.shaders.FindProgram(kThresholdProgram);

    std::srand(TimeBasedSeed());
    hearts.assign(kHeartCount, nParticle{});
    for (nParticle& heart : hearts) PlaceHeartAtRandom(heart, true);

    // For column i, x = i * 1.1 / 29 - 0.55, so column 0 sits at -0.55 and column 29 at 0.55. The
    // texture coordinate s = 1 - i / 29 runs the other way, so column 0 samples s = 1.
    for (int i = 0; i < kStripColumns; ++i) {
        const float x =
            float(i) * (2.0f * kStripHalfWidth / float(kStripColumns - 1)) - kStripHalfWidth;
        const float s = 1.0f - float(i) / float(kStripColumns - 1);
        stripPoints[2 * i] = nVector(x, kStripHalfHeight, 0.0f);
        stripPoints[2 * i + 1] = nVector(x, -kStripHalfHeight, 0.0f);
        stripTexCoords[2 * i] = {s, 0.0f};
        stripTexCoords[2 * i + 1] = {s, 1.0f};
        columnAngles[i] = 0.0f;
        columnBrightness[i] = 0.0f;
    }
}

// Only the hearts are freed; Init must run again before the next Frame.
void CPart4::Release() { hearts.clear(); }

void CPart4::Frame(int time, float step, int subIndex) {
    // On the first frame only, the slideshow is limited to slides 18 to 20 and started from the
    // beginning of that range.
    if (!started) {
        started = true;
        ctx.slideshow.SetRange(18, 20);
        ctx.slideshow.Restart();
    }
    // This must come before the screen clear: it renders into the offscreen corner and ends by
    // restoring the full view.
    DrawGlowSources(time);

    glClearColor(kSkyColor[0], kSkyColor[1], kSkyColor[2], kSkyColor[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The backdrop and caption go down first so that scene 5 and its planes are drawn over them.
    Draw(time, step, subIndex);
    if (scene) {
        ctx.scenes.AdvanceScene(kSceneIndex, step / 1.5f, true);
        DrawExtra(time, step, 0);
        RenderScene(scene, 0, ctx.textures, ctx.shaders);
    }
    // Hearts appear on screen only from 88500. The blurred hearts (TARGET) and the scene glow
    // (TARGET2) are added over them at the same time.
    if (FromTime(time, 88500)) {
        UpdateAndDrawHearts(time, step);
        ctx.post.DrawFullscreen("TARGET", kGlowColor, 1.0f, GL_ONE, GL_ONE);
        ctx.post.DrawFullscreen("TARGET2", kGlowColor, 1.0f, GL_ONE, GL_ONE);
    }
    // Before 86500 the hairpiece glow is added with strength beatLevel, so each plain or caption
    // beat that sets beatLevel to 0.85 flashes it.
    if (time < 86500) {
        const float pulse[4] = {beatLevel, beatLevel, beatLevel, beatLevel};
        ctx.post.DrawFullscreen("TARGET1", pulse, 1.0f, GL_ONE, GL_ONE);
    }
    DrawNoiseOverlay(ctx.textures);
}

// The hearts blurred into "TARGET", the hairpiece glowed into "TARGET1" and scene 5
// with its photo planes glowed into "TARGET2", each in the offscreen corner; then
// the view is back on screen.
void CPart4::DrawGlowSources(int time) {
    // Every glow source is rendered at the sequencer's offscreen size, then read back into a
    // texture from that corner.
    const int offscreenWidth = ctx.sequencer.offscreenWidth;
    const int offscreenHeight = ctx.sequencer.offscreenHeight;
    ctx.view.SetViewport(offscreenWidth, offscreenHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (FromTime(time, 88500)) {
        // Step 0 leaves positions and lives unchanged, so only the on-screen call ages and moves
        // the hearts. A heart already dead before 94000 is still reborn here.
        UpdateAndDrawHearts(time, 0.0f);
        // The rendered corner is copied into "BLUR" and then blurred into "TARGET".
        CopyToTexture(ctx.textures, "BLUR", 0, 0, offscreenWidth, offscreenHeight, 0, 0, 0);
        ctx.post.BlurTexture("TARGET", "BLUR", 3, 0.0075f);
    }
    if (time < 86500) {
        // The corner is cleared again so the hairpiece glow does not include the hearts.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawHairpiece();
        ctx.post.GlowPass("TARGET1", 0.5f, 3);
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The blur passes above leave the projection matrix selected; the scene's glow
    // source needs its camera on the model-view matrix.
    glMatrixMode(GL_MODELVIEW);
    if (scene) {
        // A step of 1e-6 evaluates scene 5 where it stands. Flag 1 leaves out the photo plane, so
        // only the second plane and the scene feed TARGET2.
        ctx.scenes.AdvanceScene(kSceneIndex, 1e-6f, true);
        DrawExtra(time, 1e-6f, 1);
        RenderScene(scene, 0, ctx.textures, ctx.shaders);
    }
    ctx.post.GlowPass("TARGET2", 0.25f, 3);
    ctx.view.RestoreView();
}

// Beats are processed after the backdrop is drawn, so a threshold toggle shows on the next frame's
// backdrop, while a caption flash shows in this frame.
void CPart4::Draw(int time, float step, int) {
    MoveBackdrop(time, step);
    // A threshold beat resets threshold to 0.3; from there it eases back toward 0.5 at step / 300.
    Approach(&threshold, 0.5f, step / 300.0f);
    ctx.slideshow.Advance(step);
    DrawBackdrop();
    UpdateBeats(time, step);
    if (InWindow(time, 68000, 86000)) DrawCaption();
    UpdateStrip(time, step);
    if (InWindow(time, 90000, 94000)) DrawStrip();
}

// The first window zooms from the start scale 3.0 down to 1.1 while panning. The second zooms out
// to 1.8 at (1.2, 0.05), which are the values CPart5's backdrop starts from.
void CPart4::MoveBackdrop(int time, float step) {
    if (InWindow(time, 71500, 74500)) {
        Approach(&backdropScale, 1.1f, -step / 30.0f);
        Approach(&backdropPosition.x, 0.25f, step / 160.0f);
        Approach(&backdropPosition.y, 0.0f, -step / 75.0f);
    }
    if (InWindow(time, 86000, 89000)) {
        Approach(&backdropScale, 1.8f, step / 35.0f);
        Approach(&backdropPosition.x, 1.2f, step / 30.0f);
        Approach(&backdropPosition.y, 0.05f, step / 80.0f);
    }
}

void CPart4::DrawBackdrop() {
    // Thresholded drawing needs both the toggle and a program that was found in Init. Unuse
    // afterwards keeps the program off the later draws.
    const bool thresholded = thresholdMode && thresholdProgram;
    if (thresholded) {
        thresholdProgram->Use();
        thresholdProgram->SetUniform("threshold", threshold, 0.0f, 0.0f, 0.0f);
    }
    ctx.slideshow.DrawAt(ctx.textures, backdropPosition.x, backdropPosition.y, backdropPosition.z,
                         backdropPosition.w, backdropScale);
    if (thresholded) thresholdProgram->Unuse();
}

void CPart4::UpdateBeats(int time, float step) {
    // Once the table is used up, the levels stop decaying too and stay frozen where they are.
    if (beatIndex >= kBeatCount) return;
    Approach(&textLevel, 0.0f, -step / 10.0f);
    Approach(&beatLevel, 0.55f, -step / 20.0f);
    // A beat fires only once the time passes its table time plus 180. Since beatIndex starts at 7,
    // the first beat fires at 69300 + 180 = 69480. Because the index is raised before its mode is
    // read, that first beat applies entry 8's mode 3, which is a plain beat. At most one beat
    // fires per frame.
    if (time < kPowerOmiBeats[beatIndex].time + kBeatDelay) return;
    ++beatIndex;
    // Past the last entry the beat is a plain one.
    ApplyBeat(beatIndex < kBeatCount ? kPowerOmiBeats[beatIndex].mode : 0);
    // Every fired beat renames the program on all scene objects to match the current
    // thresholdMode.
    if (scene) scene->SetProgramForAll(thresholdMode ? kThresholdProgram : kSceneProgram);
}

// A threshold beat only toggles the mode and restarts the threshold value; it does not raise
// beatLevel.
void CPart4::ApplyBeat(int mode) {
    if (mode == kBeatCaption) {
        textLevel = 1.0f;
        beatLevel = 0.85f;
    } else if (mode == kBeatThreshold) {
        thresholdMode = !thresholdMode;
        threshold = 0.3f;
    } else {
        beatLevel = 0.85f;
    }
}

// With additive blending, black in the caption texture adds nothing, and textLevel scales both its
// colour and its alpha.
void CPart4::DrawCaption() {
    captionColor.Set(textLevel, textLevel, textLevel);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    DrawSprite(ctx.textures, captionPosition, captionColor.r, captionColor.g, captionColor.b,
               textLevel, 0.0f, 0.65f, 0.1625f, 1.0f, 1.0f, kStandardSpriteTexCoords,
               "POWEROMI_TEXT");
    glDisable(GL_BLEND);
}

void CPart4::UpdateStrip(int time, float step) {
    // The two counters rise by step / 2 toward 30. Column i is touched only once a counter reaches
    // i + 1: at 2.7, columns 0 and 1 move. Each angle runs to about π, so sin makes a column swell
    // and flatten again.
    if (InWindow(time, 90000, 93000)) {
        Approach(&litColumns, float(kStripColumns), step / 2.0f);
        Approach(&rippledColumns, float(kStripColumns), step / 2.0f);
        // A column starts changing only once its counter has passed it.
        for (int i = 0; i < int(litColumns); ++i)
            Approach(&columnBrightness[i], 1.0f, step / 30.0f);
        for (int i = 0; i < int(rippledColumns); ++i)
            Approach(&columnAngles[i], 3.1415f, step / 10.0f);
    }
    // Darkening runs over the columns counted by litColumns, which keeps the value it reached in
    // the earlier window.
    if (InWindow(time, 93000, 94000)) {
        for (int i = 0; i < int(litColumns); ++i)
            Approach(&columnBrightness[i], 0.0f, -step / 30.0f);
    }
}

// Each column swells above and below by 0.75 sin(angle) and moves back by as
// much. Both corners of a column use that column's own swell, so neighbouring
// segments meet without a step.
void CPart4::DrawStrip() {
    // The strip writes no depth, draws both windings and is placed from the identity matrix, so it
    // ignores the scene camera.
    glDepthMask(GL_FALSE);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glLoadIdentity();
    glTranslatef(stripPosition.x, stripPosition.y, stripPosition.z);
    glDisable(GL_CULL_FACE);
    ctx.textures.BindTexture("SR_TEXT");

    const auto corner = [&](int column, bool top) {
        const int point = 2 * column + (top ? 0 : 1);
        const float swell = kRippleAmplitude * std::sin(columnAngles[column]);
        const float b = columnBrightness[column];
        const nVector& p = stripPoints[point];
        glColor4f(b, b, b, b);
        gl.MultiTexCoord2fARB(GL_TEXTURE0, stripTexCoords[point][0], stripTexCoords[point][1]);
        // At angle π/2 the swell is 0.75: the column grows 0.75 upward and downward and moves 0.75
        // further away.
        glVertex3f(p.x, p.y + (top ? swell : -swell), p.z - swell);
    };
    // Each pair of neighbouring columns forms two triangles: 29 quads of 6 vertices each.
    glBegin(GL_TRIANGLES);
    for (int i = 0; i + 1 < kStripColumns; ++i) {
        corner(i, true);
        corner(i, false);
        corner(i + 1, true);
        corner(i, false);
        corner(i + 1, true);
        corner(i + 1, false);
    }
    glEnd();

    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void CPart4::UpdateAndDrawHearts(int time, float step) {
    // This binds "HERZCHEN" with additive blending, and leaves lighting on when the object goes
    // out of scope.
    const ScopedSpriteState sprites(ctx.textures, "HERZCHEN", LightingAfter::On,
                                    BlendFactors{GL_ONE, GL_ONE});
    for (nParticle& heart : hearts) {
        heart.velocity.x = kHeartCentreX - heart.position.x;
        heart.velocity.y = kHeartCentreY - heart.position.y;
        MoveParticle(heart, step);
        heart.life -= (step / 60.0f) * heart.decay;
        // From 94000 on, dead hearts are no longer reborn and are skipped, so the swarm empties
        // out.
        if (heart.life <= 0.0f && time < 94000) PlaceHeartAtRandom(heart, false);
        if (heart.life <= 0.0f) continue;

        // The drawn point is not the particle's position. That position only sets the phase of a
        // spiral of radius up to life / 3 around the centre. At life π/2 the heart is fully bright
        // (g = 1) within 0.52 of the centre, and it reaches the centre dark as life falls to 0.
        const float g = std::sin(heart.life);
        glPushMatrix();
        glTranslatef(kHeartCentreX +
                         std::sin(2.0f * heart.life + 4.0f * heart.position.x) * heart.life / 3.0f,
                     kHeartCentreY +
                         std::cos(2.0f * heart.life + 4.0f * heart.position.y) * heart.life / 3.0f,
                     heart.position.z);
        glColor4f(g, g, g, g);
        DrawParticleQuad(heart);
        glPopMatrix();
    }
}

void CPart4::DrawHairpiece() {
    // The hairpiece needs both its object and camera 0. It is drawn opaque through its own
    // program, as the source for TARGET1.
    if (!hairpiece || !camera) return;
    ApplyCamera(camera);
    ApplyTransform(hairpiece, scene);
    ctx.textures.BindTexture("TOUPET2.JPG");
    glDisable(GL_BLEND);
    ctx.shaders.EnableProgram(hairpiece->programName.c_str());
    DrawObjectArrays(*hairpiece, true);
    ctx.shaders.DisableProgram(hairpiece->programName.c_str());
}

void CPart4::DrawExtra(int, float, int flag) {
    // Depth test and culling are switched back on at the end because RenderScene follows each
    // call.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (flag != 1) DrawPlane(photoPlane, "POWEROMI.JPG", true);
    // The colour is reset to opaque white before the second plane, which is always drawn.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    DrawPlane(lickerPlane, "SCHLECKR.JPG", false);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
}

// One photo plane drawn by the part itself through scene 5's camera; with
// `withThreshold` it takes the thresholded look when the beats switched it on.
void CPart4::DrawPlane(const nObject* plane, const char* texture, bool withThreshold) {
    // With withThreshold set, the plane uses the threshold program only when UpdateBeats last
    // named it on the objects. The second plane passes false and is never thresholded.
    if (!plane || !camera) return;
    ApplyCamera(camera);
    ApplyTransform(plane, scene);
    ctx.textures.BindTexture(texture);
    const bool thresholded = withThreshold && plane->programName == kThresholdProgram;
    if (thresholded) ctx.shaders.EnableProgram(kThresholdProgram);
    DrawObjectArrays(*plane, true);
    if (thresholded) ctx.shaders.DisableProgram(kThresholdProgram);
}
