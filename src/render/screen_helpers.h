#pragma once

// Picture space: x from 0 (left) to 1 (right), y from 0 (top) to 0.75 (bottom).
// Pushes both matrices; PopOrtho2D restores them and leaves model-view current.
void PushOrtho2D();
void PopOrtho2D();

// Black bars over y 0..0.1 and 0.65..0.75 of picture space. Leaves culling and the
// depth test on; texturing, blending, lighting and the scissor test off.
void DrawLetterbox();

// Moves *value by step towards target without passing it; steps of at most
// 0.000001 in size change nothing.
void Approach(float* value, float target, float step);
// |a - b| < 0.0001.
bool NearlyEqual(float a, float b);
