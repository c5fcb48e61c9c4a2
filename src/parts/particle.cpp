/*
 * Advances a particle by its step-scaled velocity and draws its centred quad through the shared
 * sprite-quad routine.
 */
#include "parts/particle.h"

#include "parts/sprite_quad.h"

void MoveParticle(nParticle& particle, float step) {
    // A step of 25 moves half the velocity: 4 · 25/50 = 2.
    particle.position.x += particle.velocity.x * (step / 50.0f);
    particle.position.y += particle.velocity.y * (step / 50.0f);
    particle.position.z += particle.velocity.z * (step / 50.0f);
}

void DrawParticleQuad(const nParticle& particle) {
    const float w = particle.halfWidth;
    const float h = particle.halfHeight;
    const float corners[4][2] = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
    DrawSpriteQuad(corners);
}
