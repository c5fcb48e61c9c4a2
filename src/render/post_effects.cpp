/*
 * Runs full-screen passes through the frame buffer, using textures found by name in the shared
 * TextureManager. BlurTexture ping-pongs: it draws the source through "BLUR_PROG", copies the
 * frame into the target, and redraws from that copy once per pass. GlowPass chains DrawFullscreen
 * and BlurTexture: darken, copy to "BLUR", blur, add back, blur again. SetupPrograms must run
 * first, or the blur quads draw unblurred.
 */
#include "render/post_effects.h"

#include <cstring>

#include "platform/gl_api.h"
#include "render/builtin_shaders.h"
#include "render/copy_to_texture.h"
#include "render/shader_library.h"
#include "resources/texture_manager.h"

namespace {

// One quad of the blur: texture corner (s0..s1, t0..t1) over the W x H area of a
// y-down orthographic projection, so texture row t1 lands at the top.
void BlurQuad(float sMax, float tMax, int width, int height) {
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, tMax);
    glVertex3i(0, 0, -1);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3i(0, height, -1);
    glTexCoord2f(sMax, 0.0f);
    glVertex3i(width, height, -1);
    glTexCoord2f(sMax, tMax);
    glVertex3i(width, 0, -1);
    glEnd();
}

void RunBlurProgram(const nProgram* program, float blurSize) {
    // Without the program the quad still draws, as the plain fixed-function texture with no blur.
    if (!program) return;
    program->Use();
    program->SetUniform("BLURSIZE", blurSize, 0.0f, 0.0f, 0.0f);
}

void StopBlurProgram(const nProgram* program) {
    if (program) program->Unuse();
}

}  // namespace

PostEffects::PostEffects(const TextureManager& textures, ShaderLibrary& shaders)
    : textures_(textures), shaders_(shaders) {}

void PostEffects::SetOffscreenSize(int width, int height) {
    offscreenWidth_ = width;
    offscreenHeight_ = height;
}

void PostEffects::SetupPrograms() {
    shaders_.AddShader("THRESHOLD_VS", kVertexShader, kThresholdVertexSource);
    shaders_.AddShader("THRESHOLD_FS", kFragmentShader, kThresholdFragmentSource);
    shaders_.LinkProgram("THRESHOLD_PROG", "THRESHOLD_VS", "THRESHOLD_FS");
    if (nProgram* program = shaders_.FindProgram("THRESHOLD_PROG"))
        program->AddUniform("threshold", kUniformFloat1, program->path);

    shaders_.AddShader("BLUR_VS", kVertexShader, kBlurVertexSource);
    shaders_.AddShader("BLUR_FS", kFragmentShader, kBlurFragmentSource);
    shaders_.LinkProgram("BLUR_PROG", "BLUR_VS", "BLUR_FS");
    if (nProgram* program = shaders_.FindProgram("BLUR_PROG"))
        program->AddUniform("BLURSIZE", kUniformFloat1, program->path);

    shaders_.AddShader("PROG1_VS", kVertexShader, kProg1VertexSource);
    shaders_.AddShader("PROG1_FS", kFragmentShader, kProg1FragmentSource);
    shaders_.LinkProgram("PROG1", "PROG1_VS", "PROG1_FS");
}

void PostEffects::BlurTexture(const char* targetName, const char* sourceName, int passes,
                              float blurSize) const {
    const nTexture* target = textures_.FindTexture(targetName);
    const nTexture* source = textures_.FindTexture(sourceName);
    if (!target || !source) return;
    const int w = offscreenWidth_;
    const int h = offscreenHeight_;

    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Y-down orthographic projection in offscreen pixels: (0,0) is the top-left corner and (w,h)
    // the bottom-right.
    glOrtho(0, w, h, 0, 0, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, source->glId);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glColor3f(1.0f, 1.0f, 1.0f);
    glDisable(GL_CULL_FACE);

    const nProgram* program = shaders_.FindProgram("BLUR_PROG");
    RunBlurProgram(program, blurSize);
    // This first quad samples the whole source, 0..1 in s and t, and leaves blur number one in the
    // frame buffer.
    BlurQuad(1.0f, 1.0f, w, h);
    StopBlurProgram(program);

    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, target->glId);
    // The copies fill only the W x H corner of a larger target.
    const float sMax = float(w) / float(target->width);
    // With a 256 x 256 area and a 512 x 512 target, sMax = tMax = 0.5, so the quads read only the
    // copied corner.
    const float tMax = float(h) / float(target->height);
    // Each pass copies the last draw into the target and blurs it again. With passes = 2 there are
    // three blur draws and three copies; with passes <= 0 there is one of each.
    for (int i = 0; i < passes; ++i) {
        // Copying before the clear captures the previous draw, and since the target is bound, the
        // following quad samples that fresh copy.
        CopyToTexture(textures_, targetName, 0, 0, w, h, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        RunBlurProgram(program, blurSize);
        BlurQuad(sMax, tMax, w, h);
        StopBlurProgram(program);
    }
    CopyToTexture(textures_, targetName, 0, 0, w, h, 0, 0, 0);

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_2D);
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
}

void PostEffects::GlowPass(const char* targetName, float darken, int count) const {
    const nTexture* target = textures_.FindTexture(targetName);
    if (!target) return;
    const int width = target->width;
    const int height = target->height;

    // The fourth component is 0, so under reverse subtract the alpha channel is left unchanged.
    const float dark[4] = {darken, darken, darken, 0.0f};
    // With GL_ONE, GL_ONE and reverse subtract, each pixel becomes frame minus colour: darken 0.3
    // turns 0.8 into 0.5 and turns 0.2 into 0, clamped.
    gl.BlendEquationEXT(GL_FUNC_REVERSE_SUBTRACT);
    DrawFullscreen("NONE", dark, 1.0f, GL_ONE, GL_ONE);
    gl.BlendEquationEXT(GL_FUNC_ADD);
    if (count <= 0) count = 1;

    CopyToTexture(textures_, "BLUR", 0, 0, width, height, 0, 0, 0);
    BlurTexture(targetName, "BLUR", 1, kGlowBlurSize);
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Additive GL_ONE, GL_ONE: each draw adds the blurred target to the frame once more, so count
    // = 3 triples its contribution.
    for (int i = 0; i < count; ++i) DrawFullscreen(targetName, white, 1.0f, GL_ONE, GL_ONE);
    CopyToTexture(textures_, "BLUR", 0, 0, width, height, 0, 0, 0);
    // Three passes give four blur draws over the summed frame.
    BlurTexture(targetName, "BLUR", 3, kGlowBlurSize);
}

void PostEffects::DrawFullscreen(const char* name, const float rgba[4], float scale, GLenum src,
                                 GLenum dst) const {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Unit projection: the ±1 quad fills the viewport, and glScalef shrinks it about the centre,
    // so scale 0.5 covers the middle half in each direction.
    glOrtho(-1, 1, -1, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    glEnable(GL_BLEND);
    glBlendFunc(src, dst);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);

    if (std::strcmp(name, "NONE") != 0) {
        glEnable(GL_TEXTURE_2D);
        textures_.BindTexture(name);
        glColor4fv(rgba);
        glScalef(scale, scale, 1.0f);
        glBegin(GL_QUADS);
        glTexCoord2f(0.0f, 0.0f);
        glVertex3f(-1.0f, -1.0f, -1.0f);
        glTexCoord2f(1.0f, 0.0f);
        glVertex3f(1.0f, -1.0f, -1.0f);
        glTexCoord2f(1.0f, 1.0f);
        glVertex3f(1.0f, 1.0f, -1.0f);
        glTexCoord2f(0.0f, 1.0f);
        glVertex3f(-1.0f, 1.0f, -1.0f);
        glEnd();
    } else {
        // Texturing stays as the caller left it.
        glBegin(GL_QUADS);
        glColor4fv(rgba);
        glVertex3f(-1.0f, -1.0f, -1.0f);
        glColor4fv(rgba);
        glVertex3f(1.0f, -1.0f, -1.0f);
        glColor4fv(rgba);
        glVertex3f(1.0f, 1.0f, -1.0f);
        glColor4fv(rgba);
        glVertex3f(-1.0f, 1.0f, -1.0f);
        glEnd();
    }

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    // Texturing and blending end off, and lighting stays off, whatever their state was on entry.
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}
