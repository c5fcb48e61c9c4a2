#pragma once
// The short-lived sprites of the petal burst and the heart swarm: each moves by
// its velocity, glows and fades as its life runs down, and is drawn as one quad.
#include "scene3ds/vector.h"

struct nParticle {
    nVector position;
    nVector velocity;
    float life = 0.0f;
    float decay = 0.0f;
    float halfWidth = 0.0f;
    float halfHeight = 0.0f;
};

// position += velocity · step / 50.
void MoveParticle(nParticle& particle, float step);

// The particle's quad around the current origin: corners (±halfWidth, ±halfHeight)
// at z = 0, with the standard sprite texture coordinates on unit 0.
void DrawParticleQuad(const nParticle& particle);
