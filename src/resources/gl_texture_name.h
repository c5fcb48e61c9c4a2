#pragma once
#include <GL/gl.h>

// An OpenGL texture name that is deleted with its owner. Reads as the plain GLuint
// wherever OpenGL wants one.
class GlTextureName {
public:
    GlTextureName() = default;
    GlTextureName(const GlTextureName&) = delete;
    GlTextureName& operator=(const GlTextureName&) = delete;
    GlTextureName(GlTextureName&& other) noexcept : id_(other.id_) { other.id_ = 0; }
    GlTextureName& operator=(GlTextureName&& other) noexcept {
        if (this != &other) {
            Delete();
            id_ = other.id_;
            other.id_ = 0;
        }
        return *this;
    }
    ~GlTextureName() { Delete(); }

    // A new name from the current context.
    static GlTextureName Generate() {
        GlTextureName name;
        glGenTextures(1, &name.id_);
        return name;
    }

    operator GLuint() const { return id_; }

private:
    void Delete() {
        if (id_ != 0) glDeleteTextures(1, &id_);
        id_ = 0;
    }

    GLuint id_ = 0;
};
