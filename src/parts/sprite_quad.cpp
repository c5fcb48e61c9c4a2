/*
 * Emits one textured quad from corners the caller gives, pairing corner k with entries 2k and 2k+1
 * of the flat standard coordinate table.
 */
#include "parts/sprite_quad.h"

#include <GL/gl.h>

#include "platform/gl_api.h"
#include "render/sprites.h"

void DrawSpriteQuad(const float corners[4][2]) {
    glBegin(GL_QUADS);
    for (int k = 0; k < 4; ++k) {
        gl.MultiTexCoord2fARB(GL_TEXTURE0, kStandardSpriteTexCoords[2 * k],
                              kStandardSpriteTexCoords[2 * k + 1]);
        glVertex3f(corners[k][0], corners[k][1], 0.0f);
    }
    glEnd();
}
