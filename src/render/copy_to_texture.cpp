/*
 * Looks up the named texture, binds it with 2D texturing enabled and copies a frame-buffer
 * rectangle into it; unknown names do nothing.
 */
#include "render/copy_to_texture.h"

#include <GL/gl.h>

#include "resources/texture_manager.h"

void CopyToTexture(const TextureManager& textures, const char* name, int x, int y, int w, int h,
                   int xOffset, int yOffset, int level) {
    const nTexture* texture = textures.FindTexture(name);
    if (!texture) return;
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture->glId);
    glCopyTexSubImage2D(GL_TEXTURE_2D, level, xOffset, yOffset, x, y, w, h);
}
