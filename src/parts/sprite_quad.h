#pragma once

// One GL_QUADS quad at z = 0 through the four corners, in the order of the standard
// sprite texture coordinates, which go to unit 0. Matrices, colour, texture and
// blending are the caller's.
void DrawSpriteQuad(const float corners[4][2]);
