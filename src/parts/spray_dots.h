#pragma once
// The paint dots of the spray-painted sections: one grey textured quad "SPRAY" per
// point of a path, 0.4 wide, at the depth of the sprites, weighted by what the
// frame buffer's alpha leaves uncovered.
#include <cstddef>
#include <span>

#include "scene3ds/vector.h"

class TextureManager;

// Half the side of one dot.
inline constexpr float kSprayDotHalfSize = 0.2f;
inline constexpr float kSprayDotDepth = -1.1f;

// How many dots a fractional count shows: its whole part, never more than the path holds.
std::size_t SprayDotsShown(float count, std::size_t pathLength);

// The first SprayDotsShown(count) points as dots, shifted right by `xOffset`, in
// grey 0.7 through the sprite state, blended (ONE_MINUS_DST_ALPHA, ONE) with the
// blend equation the caller chose, writing colour but not alpha: paint lands only
// where the stored alpha is below 1. Leaves blending off and all four colour
// channels writable.
void DrawSprayDots(const TextureManager& textures, std::span<const nVector> points, float count,
                   float xOffset);
