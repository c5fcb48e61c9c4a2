#include "parts/part9.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <limits>

#include "parts/spray_dots.h"
#include "parts/time_window.h"
#include "platform/gl_api.h"
#include "render/screen_helpers.h"
#include "render/sprites.h"

namespace {

constexpr float kSprayStartAngle = 1.5707964f;
constexpr float kSprayStartHeight = 0.55f;
constexpr float kSprayAngleStep = 0.33f;
constexpr float kSprayHeightStep = 0.009f;

struct PathShape {
    float swing;  // x = sin(angle) * swing + shift
    float shift;
};
constexpr PathShape kPathShapes[kCreditsPathCount] = {
    {0.75f, 0.25f}, {0.8f, -1.5f}, {0.85f, -3.3f}};

struct SprayBurst {
    int from;
    int to;
    float target;
};
// The last burst stays open to the end of the show.
constexpr int kUntilEnd = std::numeric_limits<int>::max();
constexpr SprayBurst kSprayBursts[] = {
    {189000, 195000, 200.0f}, {195000, 201000, 400.0f}, {204000, kUntilEnd, 600.0f}};

constexpr float kPanEnd = 2.8f;
constexpr float kPanDivisorEnd = 300.0f;

}  // namespace

void CPart9::Init() {
    sprayPoints.clear();
    sprayPoints.reserve(kCreditsSprayPoints);
    for (const PathShape& shape : kPathShapes) {
        sprayAngle = kSprayStartAngle;
        sprayHeight = kSprayStartHeight;
        for (int i = 0; i < kCreditsPathLength; ++i) {
            sprayAngle += kSprayAngleStep;
            sprayHeight -= kSprayHeightStep;
            sprayPoints.emplace_back(std::sin(sprayAngle) * shape.swing + shape.shift, sprayHeight,
                                     kSprayDotDepth);
        }
    }
}

void CPart9::AdvanceSpray(int time, float step) {
    for (const SprayBurst& burst : kSprayBursts) {
        if (InWindow(time, burst.from, burst.to)) Approach(&sprayCount, burst.target, step);
    }
}

void CPart9::AdvancePan(float step) {
    Approach(&panDivisor, kPanDivisorEnd, -5.0f * step);
    Approach(&pan, kPanEnd, step / panDivisor);
}

void CPart9::Frame(int time, float step, int subIndex) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Draw(time, step, subIndex);
    DrawNoiseOverlay(ctx.textures);
}

void CPart9::Draw(int time, float step, int) {
    AdvanceSpray(time, step);
    AdvancePan(step);

    // The picture replaces what is there, alpha included: its alpha is the stencil
    // the dots are weighted by.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
    const nVector picturePosition(basePosition.x + pan, basePosition.y, basePosition.z);
    DrawSprite(ctx.textures, picturePosition, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 2.0f, 0.5f,
               pictureScale, pictureScale, kStandardSpriteTexCoords, "CREDITS_BACK");

    DrawDots();
}

// Each dot subtracts its colour, weighted by one minus the stored alpha, and leaves
// the alpha as the picture wrote it.
void CPart9::DrawDots() const {
    gl.BlendEquationEXT(GL_FUNC_REVERSE_SUBTRACT);
    DrawSprayDots(ctx.textures, sprayPoints, sprayCount, pan);
    gl.BlendEquationEXT(GL_FUNC_ADD);
}
