/*
 * Builds an off-screen framebuffer from renderbuffers through the loaded `gl` entry points, checks
 * it is complete and keeps its size. Allocate always releases first, so a failed call leaves
 * nothing held.
 */
#include "render/framebuffer.h"

#include "platform/gl_api.h"

bool Framebuffer::Available() {
    return gl.GenFramebuffers != nullptr && gl.BlitFramebuffer != nullptr;
}

bool Framebuffer::Allocate(int width, int height, GLenum colorFormat, bool depthStencil) {
    Release();
    // Sizes of 0 or less are refused before any object is created.
    if (!Available() || width <= 0 || height <= 0) return false;
    gl.GenFramebuffers(1, &id_);
    gl.BindFramebuffer(GL_FRAMEBUFFER, id_);
    gl.GenRenderbuffers(1, &color_);
    gl.BindRenderbuffer(GL_RENDERBUFFER, color_);
    gl.RenderbufferStorage(GL_RENDERBUFFER, colorFormat, width, height);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    if (depthStencil) {
        gl.GenRenderbuffers(1, &depthStencil_);
        gl.BindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
        gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        // Attached twice rather than to the combined point, which the EXT family lacks.
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                   depthStencil_);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                   depthStencil_);
    }
    // Unbinding both leaves the caller's drawing on the window's framebuffer afterwards.
    gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
    const bool complete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    // An incomplete framebuffer deletes everything just created, and width and height stay 0.
    if (!complete) {
        Release();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void Framebuffer::Release() {
    if (id_ != 0) gl.DeleteFramebuffers(1, &id_);
    if (color_ != 0) gl.DeleteRenderbuffers(1, &color_);
    if (depthStencil_ != 0) gl.DeleteRenderbuffers(1, &depthStencil_);
    // Zeroed ids make a second Release, as the destructor does, skip all deletes.
    id_ = color_ = depthStencil_ = 0;
    width_ = height_ = 0;
}
