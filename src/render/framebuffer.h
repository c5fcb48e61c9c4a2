#pragma once
#include <GL/gl.h>

// A framebuffer object of its own with a colour buffer and a packed 24-bit depth /
// 8-bit stencil buffer, as the window's back buffer has. Needs the framebuffer
// entry points of `gl`; it must be released while its context is still current.
class Framebuffer {
public:
    Framebuffer() = default;
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;
    ~Framebuffer() { Release(); }

    // Whether the driver offers what Allocate needs.
    static bool Available();

    // (Re)creates the buffers at width x height with the colour format given (for
    // example GL_RGBA8), with or without depth and stencil. False, with nothing
    // held, when the driver cannot complete it. Leaves framebuffer 0 bound.
    bool Allocate(int width, int height, GLenum colorFormat, bool depthStencil);
    void Release();

    GLuint Id() const { return id_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    GLuint id_ = 0;
    GLuint color_ = 0;
    GLuint depthStencil_ = 0;
    int width_ = 0;
    int height_ = 0;
};
