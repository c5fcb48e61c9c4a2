#pragma once
// Full-screen effects built on the offscreen area: the shader blur of a render
// target, the darken-blur-add glow, and a full-screen quad with any blend factors.
// They draw through the frame buffer, so the caller sets the viewport (the parts
// set it to the offscreen size before blurring).
#include <GL/gl.h>

class TextureManager;
class ShaderLibrary;

// Sample offset of the glow's blur passes, in texture coordinates.
inline constexpr float kGlowBlurSize = 0.005f;

class PostEffects {
public:
    PostEffects(const TextureManager& textures, ShaderLibrary& shaders);

    // The width and height of the offscreen area the blur passes cover.
    void SetOffscreenSize(int width, int height);

    // Registers "THRESHOLD_PROG", "BLUR_PROG" and "PROG1"; failures are reported by
    // the shader library and skipped.
    void SetupPrograms();
    // Leaves in `targetName` the texture `sourceName` blurred passes + 1 times.
    // Missing textures draw nothing. Leaves the projection matrix mode selected,
    // depth test and culling on, 2D texturing off.
    void BlurTexture(const char* targetName, const char* sourceName, int passes,
                     float blurSize) const;
    // Darkens the frame buffer by `darken`, blurs it into `targetName` through
    // "BLUR", adds it back `count` times (at least once) and blurs the sum again.
    void GlowPass(const char* targetName, float darken, int count) const;
    // A quad over the viewport blended with (src, dst): "NONE" draws it flat in
    // `rgba`, any other name draws that texture modulated by `rgba`, scaled.
    void DrawFullscreen(const char* name, const float rgba[4], float scale, GLenum src,
                        GLenum dst) const;

private:
    const TextureManager& textures_;
    ShaderLibrary& shaders_;
    // The show's offscreen area is 256 x 256; start-up sets it with the sequencer's.
    int offscreenWidth_ = 256;
    int offscreenHeight_ = 256;
};
