#pragma once
// The paint dots of the spray-painted sections: one textured quad per point of a
// path, 0.4 wide, at the depth of the sprites.
#include <cstddef>
#include <span>

#include "scene3ds/vector.h"

// Half the side of one dot.
inline constexpr float kSprayDotHalfSize = 0.2f;
inline constexpr float kSprayDotDepth = -1.1f;

// How many dots a fractional count shows: its whole part, never more than the path holds.
std::size_t SprayDotsShown(float count, std::size_t pathLength);

// Quads for the first `shown` points, shifted right by `xOffset`, with texture
// coordinates on unit 0. Colour, texture, blending and matrices are the caller's.
void DrawSprayDots(std::span<const nVector> points, std::size_t shown, float xOffset);
