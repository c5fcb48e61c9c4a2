#pragma once
// Registry of GLSL shaders and linked programs, looked up by name. Every GL call
// goes through one of two entry-point families: the ARB shader objects (path 1)
// or the OpenGL 2.0 core functions (path 2), chosen by gl.useArbShaders when a
// shader is compiled or a program is created.
#include <string>
#include <vector>

#include "platform/gl_api.h"

inline constexpr int kVertexShader = 16;
inline constexpr int kFragmentShader = 32;

inline constexpr int kArbShaderPath = 1;
inline constexpr int kCoreShaderPath = 2;

// Uniform value types: one to four floats, one to four ints.
inline constexpr int kUniformFloat1 = 1;
inline constexpr int kUniformFloat2 = 2;
inline constexpr int kUniformFloat3 = 4;
inline constexpr int kUniformFloat4 = 8;
inline constexpr int kUniformInt1 = 16;
inline constexpr int kUniformInt2 = 32;
inline constexpr int kUniformInt3 = 64;
inline constexpr int kUniformInt4 = 128;

// The family the next shader or program uses.
int CurrentShaderPath();

struct nShader {
    std::string name;
    GLenum target = 0;
    int shaderType = 0;
    GLuint handle = 0;
    bool compiled = false;

    // Compiles `length` bytes of source as a vertex (16) or fragment (32) shader.
    // A failure shows "Shader compile error" with the driver's info log.
    bool Compile(const char* source, int length, int shaderType);
};

struct nUniform {
    std::string name;
    int uniformType = 0;
    int path = 0;
    GLint location = -1;
};

// Copies share the GL program object; nothing deletes it before the context goes.
struct nProgram {
    std::string name;
    std::vector<nUniform> uniforms;
    int path = 0;
    GLuint handle = 0;

    bool Create();
    void Attach(const nShader& shader) const;
    bool Link() const;
    void Use() const;
    void Unuse() const;
    void AddUniform(const char* name, int uniformType, int path);
    // The program must be current. Ints are the floats truncated toward zero.
    void SetUniform(const char* name, float a, float b, float c, float d) const;
};

class ShaderLibrary {
public:
    ShaderLibrary();

    bool AddShader(const char* name, int shaderType, const char* source);
    bool LinkProgram(const char* name, const char* vertexShaderName,
                     const char* fragmentShaderName);
    // The first shader of that name; else the first shader; null when empty.
    nShader* FindShader(const char* name);
    nProgram* FindProgram(const char* name);
    // Every program of that name in turn; unknown names do nothing.
    void EnableProgram(const char* name) const;
    void DisableProgram(const char* name) const;

    const std::vector<nShader>& Shaders() const { return shaders_; }
    const std::vector<nProgram>& Programs() const { return programs_; }

private:
    std::vector<nShader> shaders_;
    std::vector<nProgram> programs_;
};
