#pragma once
// Small textures and read-backs shared by the rendering tests.
#include <GL/gl.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "resources/texture_manager.h"

using Rgba = std::array<uint8_t, 4>;

// A w x h texture on unit 0, filled by pixel(x, y) with y = 0 the bottom row as
// OpenGL samples it (t grows with y), clamped at the edges, uploaded without mipmaps.
inline void AddTexture(TextureManager& textures, const char* name, int w, int h,
                       const std::function<Rgba(int, int)>& pixel) {
    textures.CreateEmptyTexture(name, w, h, 0, GL_CLAMP_TO_EDGE, GL_MODULATE, 0);
    nTexture* texture = textures.FindTexture(name);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgba c = pixel(x, y);
            for (int k = 0; k < 4; ++k) texture->pixels[size_t(y * w + x) * 4 + k] = c[k];
        }
    textures.Upload(name);
}

inline void AddFilledTexture(TextureManager& textures, const char* name, int w, int h, Rgba c) {
    AddTexture(textures, name, w, h, [c](int, int) { return c; });
}

// Level 0 of a texture as OpenGL holds it, rows bottom first.
inline std::vector<uint8_t> ReadTexture(const nTexture& texture) {
    std::vector<uint8_t> pixels(size_t(texture.width) * size_t(texture.height) * 4);
    glBindTexture(GL_TEXTURE_2D, texture.glId);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

inline Rgba PixelAt(const std::vector<uint8_t>& pixels, int width, int x, int y) {
    const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

// Fills the colour buffer, one colour per window rectangle, through scissored clears.
inline void FillRect(int x, int y, int w, int h, Rgba c) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glClearColor(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

inline bool GlEnabled(GLenum cap) { return glIsEnabled(cap) == GL_TRUE; }

inline GLint GlInt(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}
