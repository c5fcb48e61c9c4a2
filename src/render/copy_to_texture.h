#pragma once
// Render-to-texture: the effects draw into the lower-left corner of the frame
// buffer and copy it into a texture the script created empty.
class TextureManager;

// Copies the frame-buffer rectangle (x, y, w, h) into level `level` of the named
// texture at (xOffset, yOffset), binding it on the active unit with 2D texturing
// on. A name the manager does not hold does nothing.
void CopyToTexture(const TextureManager& textures, const char* name, int x, int y, int w, int h,
                   int xOffset, int yOffset, int level);
