/*
 * Builds two single-pass spline tracks from key tables in Init. Each frame, AdvancePaths moves one
 * shared frame counter and evaluates the backdrop's position and scale. The backdrop is then
 * drawn, followed, with additive blending, by each greeting whose outer window contains the time,
 * at an offset pinned to the backdrop. Greetings share two bounce pairs and two fade levels by
 * table index, so greetings with the same index animate together. Release drops the keys, so Init
 * must run again before Frame.
 */
#include "parts/part6.h"

#include <GL/gl.h>

#include <cmath>

#include "parts/time_window.h"
#include "render/screen_helpers.h"
#include "render/sprites.h"

// clang-format off
const std::array<nGreeting, kGreetingCount> kGreetings = {{
    {"GREETS1", 117000, 121000, 117000, 120000, 0,  2.66f,   0.0f,    0, 117000, 120000},
    {"GREETS2", 121000, 128000, 121000, 124000, 0,  1.344f, -0.122f,  0, 121000, 124000},
    {"GREETS3", 121000, 128000, 124000, 127000, 1,  2.08f,  -0.122f,  1, 124000, 127000},
    {"GREETS4", 128000, 137000, 128000, 131000, 0,  1.04f,  -0.06f,   0, 128000, 131000},
    {"GREETS5", 128000, 137000, 133000, 136000, 1, -0.67f,   0.0611f, 1, 133000, 136000},
    {"GREETS6", 137000, 141000, 137000, 140000, 0, -1.1f,    0.0f,    0, 137000, 140000},
    {"GREETS7", 142000, 153000, 142000, 145000, 0, -1.955f, -0.061f,  0, 142000, 145000},
    {"GREETS8", 142000, 153000, 0,      0,     -1, -2.87f,   0.061f,  1, 146000, 149000},
}};
// clang-format on

namespace {

// A key frame on the path counter, with its value; the scale keys store their value in x only.
struct PathKey {
    int frame;
    float x, y, z;
};

// clang-format off
constexpr PathKey kPositionKeys[] = {
    {0, -1, 0.4f, -1},      {50, -1.6f, 0.4f, -1},  {80, -1.7f, 0.3f, -1},  {100, -1.9f, 0.2f, -1},
    {140, -1.7f, 0.2f, -1}, {180, -1.6f, 0.2f, -1}, {210, -1.7f, 0.2f, -1}, {240, -1.1f, 0.3f, -1},
    {290, -0.6f, 0.2f, -1}, {310, 0, 0.3f, -1},     {350, 0.2f, 0.2f, -1},  {390, 0.5f, 0.3f, -1},
    {460, 0.85f, 0.2f, -1}, {490, 1.1f, 0.3f, -1},  {510, 1.4f, 0.2f, -1},  {530, 1.9f, 0.3f, -1},
    {580, 2.3f, 0.2f, -1},  {630, 2.4f, 0.3f, -1},  {680, 2.5f, 0.2f, -1},
};
// Only x of the evaluated scale is read, so the zero y and z here have no effect.
constexpr PathKey kScaleKeys[] = {
    {0, 2.1f, 0, 0},   {40, 2.7f, 0, 0},  {80, 3.2f, 0, 0},  {100, 3.6f, 0, 0}, {140, 3.5f, 0, 0},
    {190, 3.6f, 0, 0}, {240, 3.5f, 0, 0}, {290, 4.4f, 0, 0}, {310, 3.0f, 0, 0}, {360, 3.6f, 0, 0},
    {400, 3.5f, 0, 0}, {470, 4.4f, 0, 0}, {500, 3.0f, 0, 0}, {520, 3.6f, 0, 0}, {530, 3.5f, 0, 0},
    {680, 3.6f, 0, 0}, {700, 3.5f, 0, 0}, {730, 4.2f, 0, 0},
};
// clang-format on

constexpr float kBounceStartPhase = 4.712389f;
constexpr float kBounceStartAmplitude = 0.8f;
constexpr float kFixedHalfSize = 0.05f;
// The greeting offsets are measured on the backdrop at this scale.
constexpr float kOffsetScale = 4.4f;

template <size_t N>
void BuildPath(nTrack& track, const PathKey (&keys)[N]) {
    // The track is reset first, so calling Init again does not append keys to the old ones.
    track = nTrack{};
    track.mode = kTrackSinglePass;
    for (const PathKey& k : keys) {
        nKey key;
        key.vectorValue = nVector(k.x, k.y, k.z);
        key.splineValue[0] = k.x;
        key.splineValue[1] = k.y;
        key.splineValue[2] = k.z;
        key.splineValue[3] = 1.0f;
        AddKey(&track, &key, k.frame);
    }
    // The spline is set up once, after every key has been added.
    InitSpline(&track);
}

}  // namespace

void CPart6::Init() {
    BuildPath(positionPath, kPositionKeys);
    BuildPath(scalePath, kScaleKeys);
    for (nBounce& bounce : bounces) bounce = nBounce{kBounceStartPhase, kBounceStartAmplitude};
}

void CPart6::Release() {
    positionPath.keys.clear();
    scalePath.keys.clear();
}

void CPart6::Frame(int time, float step, int subIndex) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Draw(time, step, subIndex);
    DrawNoiseOverlay(ctx.textures);
}

void CPart6::AdvancePaths(float step) {
    // Position keys end at frame 680, so at step / 3 the backdrop reaches its last key after 2040
    // units of accumulated step.
    pathFrame += step / 3.0f;
    nVector scale;
    // Without keys (never after Init) the backdrop keeps where it was.
    if (EvalVector(&scalePath, pathFrame, scale) == 0) backdropScale = scale.x;
    EvalVector(&positionPath, pathFrame, backdropPosition);
}

// The backdrop keeps the blend state the previous frame left behind: the grain
// overlay's (SRC_ALPHA, ONE_MINUS_SRC_ALPHA), switched on or off by whatever drew
// after it. The picture is opaque, so it looks the same either way.
void CPart6::Draw(int time, float step, int) {
    AdvancePaths(step);
    DrawSprite(ctx.textures, backdropPosition, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 1.0f, 0.5f,
               backdropScale, backdropScale, kStandardSpriteTexCoords, "GREETS_BACK");
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    for (const nGreeting& greeting : kGreetings)
        if (InWindow(time, greeting.outerFrom, greeting.outerTo))
            DrawGreeting(greeting, time, step);
    glDisable(GL_BLEND);
}

float CPart6::UpdateBounce(const nGreeting& greeting, int time, float step) {
    // A pair of -1 has no bounce state; the factor is a constant 1.
    if (greeting.bouncePair < 0) return 1.0f;
    nBounce& bounce = bounces[greeting.bouncePair];
    if (!InWindow(time, greeting.bounceFrom, greeting.bounceTo)) {
        // The pair is reset outside the window, so the next window starts afresh. sin(4.712389) ≈
        // -1, so h begins at 1 - 0.8 = 0.2 and the sprite starts small.
        bounce = nBounce{kBounceStartPhase, kBounceStartAmplitude};
        return 1.0f;
    }
    // The phase turns by step / 5 while the amplitude falls to 0 at step / 85, so h swings around
    // 1 with a shrinking swing.
    bounce.phase += step / 5.0f;
    Approach(&bounce.amplitude, 0.0f, -step / 85.0f);
    return std::sin(bounce.phase) * bounce.amplitude + 1.0f;
}

void CPart6::UpdateLevel(const nGreeting& greeting, int time, float step) {
    // A level is shared with every greeting of the same index. It fades only while a greeting
    // using it is drawn, that is, inside that greeting's outer window.
    float& level = levels[greeting.level];
    // Each fade lasts 750. For GREETS1 it fades in over 117000–117750 and out over 120000–120750,
    // before its outer window ends at 121000.
    if (InWindow(time, greeting.fadeInFrom, greeting.fadeInFrom + kFadeLength))
        Approach(&level, 1.0f, step / 20.0f);
    if (InWindow(time, greeting.fadeOutFrom, greeting.fadeOutFrom + kFadeLength))
        Approach(&level, 0.0f, -step / 20.0f);
}

void CPart6::DrawGreeting(const nGreeting& greeting, int time, float step) {
    const float h = UpdateBounce(greeting, time, step);
    // With h = 0.2 the bouncing half size is 0.02; at the largest swing, h = 1.8, it is 0.18.
    const float halfSize = greeting.bouncePair < 0 ? kFixedHalfSize : 0.1f * h;
    glLoadIdentity();
    // Offsets shrink and grow with the backdrop: at scale 4.4 they apply as given, at 2.2 they are
    // halved.
    const float unit = backdropScale / kOffsetScale;
    const nVector position(backdropPosition.x + unit * greeting.offsetX,
                           backdropPosition.y + unit * greeting.offsetY, backdropPosition.z);
    UpdateLevel(greeting, time, step);
    const float level = levels[greeting.level];
    DrawSprite(ctx.textures, position, level, level, level, level, 0.0f, halfSize, halfSize,
               backdropScale, backdropScale, kStandardSpriteTexCoords, greeting.texture);
}
