/*
 * Small fixed-function helpers for overlays drawn in a 4:3 picture space with y pointing down,
 * plus two float utilities for easing a value towards a target and comparing values.
 */
#include "render/screen_helpers.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

void PushOrtho2D() {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Top 0 and bottom 0.75 flip y; 1 by 0.75 gives the 4:3 picture.
    gluOrtho2D(0.0, 1.0, 0.75, 0.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

void PopOrtho2D() {
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void DrawLetterbox() {
    // The bars are what the band clipping leaves out, so they are never clipped.
    glDisable(GL_SCISSOR_TEST);
    PushOrtho2D();
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glColor4f(0.0f, 0.0f, 0.0f, 0.0f);
    glBegin(GL_QUADS);
    // Two quads in one batch: the top bar, then the bottom bar.
    glVertex2f(0.0f, 0.0f);
    glVertex2f(1.0f, 0.0f);
    glVertex2f(1.0f, 0.1f);
    glVertex2f(0.0f, 0.1f);
    glVertex2f(0.0f, 0.65f);
    glVertex2f(1.0f, 0.65f);
    glVertex2f(1.0f, 0.75f);
    glVertex2f(0.0f, 0.75f);
    glEnd();
    PopOrtho2D();
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
}

void Approach(float* value, float target, float step) {
    if (std::fabs(step) <= 0.000001f) return;
    *value += step;
    // Value 0.9, target 1, step 0.25: the sum 1.15 is clamped to 1. A value already past the
    // target in the step's direction snaps straight to it.
    if (step > 0.0f && *value > target) *value = target;
    if (step < 0.0f && *value < target) *value = target;
}

bool NearlyEqual(float a, float b) { return std::fabs(a - b) < 0.0001f; }
