#pragma once
// Textured sprites and the film-grain overlay.
#include "scene3ds/vector.h"

class TextureManager;

// Texture coordinates of the quad corners (-w, -h), (w, -h), (w, h), (-w, h).
inline constexpr float kStandardSpriteTexCoords[8] = {1, 1, 0, 1, 0, 0, 1, 0};

// A quad of half size (halfWidth, halfHeight) at `pos` (w ignored), turned by
// `angle` degrees about z and scaled, textured with `name` on unit 0 coordinates.
// Loads the model-view matrix; the projection is the caller's. Leaves culling,
// depth test, lighting and depth writes on; blending is the caller's.
void DrawSprite(const TextureManager& textures, const nVector& pos, float r, float g, float b,
                float a, float angle, float halfWidth, float halfHeight, float scaleX, float scaleY,
                const float texCoords[8], const char* name);

// Grain from the texture "NOISE" over the visible band between the letterbox
// bars. Leaves blending on with (SRC_ALPHA, ONE_MINUS_SRC_ALPHA) and the add
// equation, and culling, depth test and lighting off.
void DrawNoiseOverlay(const TextureManager& textures);
