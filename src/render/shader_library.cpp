/*
 * Compiles GLSL shaders, links programs and sends uniform values through one of two entry-point
 * families, ARB shader objects or the core functions. Each shader, program and uniform records its
 * family when made, and later calls branch on that record, so changing gl.useArbShaders affects
 * only objects created afterwards. ShaderLibrary owns compiled shaders and linked programs in two
 * vectors. LinkProgram attaches shaders by name, so they must be added first, and programs are
 * then found, used and released by name.
 */
#include "render/shader_library.h"

#include <cstring>

#include "platform/message_box.h"

int CurrentShaderPath() { return gl.useArbShaders ? kArbShaderPath : kCoreShaderPath; }

namespace {

GLenum TargetOf(int shaderType) {
    if (shaderType == kVertexShader) return GL_VERTEX_SHADER;
    if (shaderType == kFragmentShader) return GL_FRAGMENT_SHADER;
    // Any other type gives target 0, which is passed on to the create call unchanged.
    return 0;
}

// Compiles and returns the status; `log` receives the driver's info log.
GLint CompileArb(GLuint handle, const char* source, GLint length, std::string& log) {
    // The length is passed explicitly, so the source needs no terminating null.
    gl.ShaderSourceARB(handle, 1, &source, &length);
    gl.CompileShaderARB(handle);
    GLint status = 0;
    GLint logLength = 0;
    gl.GetObjectParameterivARB(handle, GL_OBJECT_COMPILE_STATUS_ARB, &status);
    gl.GetObjectParameterivARB(handle, GL_OBJECT_INFO_LOG_LENGTH_ARB, &logLength);
    if (logLength > 0) {
        // The buffer length includes the terminator, and the zero fill keeps the string ended even
        // if the driver writes less.
        std::vector<char> text(logLength, '\0');
        gl.GetInfoLogARB(handle, logLength, nullptr, text.data());
        log.assign(text.data());
    }
    return status;
}

GLint CompileCore(GLuint handle, const char* source, GLint length, std::string& log) {
    gl.ShaderSource(handle, 1, &source, &length);
    gl.CompileShader(handle);
    GLint status = 0;
    GLint logLength = 0;
    gl.GetShaderiv(handle, GL_COMPILE_STATUS, &status);
    gl.GetShaderiv(handle, GL_INFO_LOG_LENGTH, &logLength);
    if (logLength > 0) {
        std::vector<char> text(logLength, '\0');
        gl.GetShaderInfoLog(handle, logLength, nullptr, text.data());
        log.assign(text.data());
    }
    return status;
}

void SendArb(const nUniform& u, float a, float b, float c, float d) {
    switch (u.uniformType) {
        case kUniformFloat1:
            gl.Uniform1fARB(u.location, a);
            break;
        case kUniformFloat2:
            gl.Uniform2fARB(u.location, a, b);
            break;
        case kUniformFloat3:
            gl.Uniform3fARB(u.location, a, b, c);
            break;
        case kUniformFloat4:
            gl.Uniform4fARB(u.location, a, b, c, d);
            break;
        case kUniformInt1:
            // Truncation toward zero: 2.9 sends 2 and -2.9 sends -2.
            gl.Uniform1iARB(u.location, int(a));
            break;
        case kUniformInt2:
            gl.Uniform2iARB(u.location, int(a), int(b));
            break;
        case kUniformInt3:
            gl.Uniform3iARB(u.location, int(a), int(b), int(c));
            break;
        case kUniformInt4:
            gl.Uniform4iARB(u.location, int(a), int(b), int(c), int(d));
            break;
        default:
            break;
    }
}

void SendCore(const nUniform& u, float a, float b, float c, float d) {
    switch (u.uniformType) {
        case kUniformFloat1:
            gl.Uniform1f(u.location, a);
            break;
        case kUniformFloat2:
            gl.Uniform2f(u.location, a, b);
            break;
        case kUniformFloat3:
            gl.Uniform3f(u.location, a, b, c);
            break;
        case kUniformFloat4:
            gl.Uniform4f(u.location, a, b, c, d);
            break;
        case kUniformInt1:
            gl.Uniform1i(u.location, int(a));
            break;
        case kUniformInt2:
            gl.Uniform2i(u.location, int(a), int(b));
            break;
        case kUniformInt3:
            gl.Uniform3i(u.location, int(a), int(b), int(c));
            break;
        case kUniformInt4:
            gl.Uniform4i(u.location, int(a), int(b), int(c), int(d));
            break;
        default:
            break;
    }
}

}  // namespace

bool nShader::Compile(const char* source, int length, int type) {
    target = TargetOf(type);
    shaderType = type;
    std::string log;
    GLint status = 0;
    if (CurrentShaderPath() == kArbShaderPath) {
        // The handle is made before the compile result is known; a failed shader returns false,
        // and AddShader does not store it.
        handle = gl.CreateShaderObjectARB(target);
        status = CompileArb(handle, source, length, log);
    } else {
        handle = gl.CreateShader(target);
        status = CompileCore(handle, source, length, log);
    }
    // Any non-zero status counts as compiled.
    compiled = status != 0;
    if (!compiled) ShowMessage("Shader compile error", log, MessageIcon::Exclamation);
    return compiled;
}

bool nProgram::Create() {
    path = CurrentShaderPath();
    // Always reports true; the handle is not checked.
    handle = path == kArbShaderPath ? gl.CreateProgramObjectARB() : gl.CreateProgram();
    return true;
}

void nProgram::Attach(const nShader& shader) const {
    if (path == kArbShaderPath)
        gl.AttachObjectARB(handle, shader.handle);
    else
        gl.AttachShader(handle, shader.handle);
}

bool nProgram::Link() const {
    GLint status = 0;
    if (path == kArbShaderPath) {
        gl.LinkProgramARB(handle);
        gl.GetObjectParameterivARB(handle, GL_OBJECT_LINK_STATUS_ARB, &status);
    } else {
        gl.LinkProgram(handle);
        gl.GetProgramiv(handle, GL_LINK_STATUS, &status);
    }
    return status != 0;
}

void nProgram::Use() const {
    if (path == kArbShaderPath)
        gl.UseProgramObjectARB(handle);
    else
        gl.UseProgram(handle);
}

void nProgram::Unuse() const {
    if (path == kArbShaderPath)
        gl.UseProgramObjectARB(0);
    else
        gl.UseProgram(0);
}

void nProgram::AddUniform(const char* uniformName, int uniformType, int uniformPath) {
    // The program is made current around the lookup and released afterwards, so no program is
    // current when this returns, even if one was before.
    Use();
    nUniform u;
    u.name = uniformName;
    u.uniformType = uniformType;
    u.path = uniformPath;
    // A name the linked program does not use gives -1, and GL ignores uniform calls at -1, so
    // SetUniform then has no effect.
    u.location = uniformPath == kArbShaderPath ? gl.GetUniformLocationARB(handle, uniformName)
                                               : gl.GetUniformLocation(handle, uniformName);
    uniforms.push_back(std::move(u));
    Unuse();
}

void nProgram::SetUniform(const char* uniformName, float a, float b, float c, float d) const {
    // Sends to every uniform of that name, each through the family recorded when it was added.
    for (const nUniform& u : uniforms) {
        if (u.name != uniformName) continue;
        if (u.path == kArbShaderPath)
            SendArb(u, a, b, c, d);
        else
            SendCore(u, a, b, c, d);
    }
}

ShaderLibrary::ShaderLibrary() {
    // Room for five of each. Pointers from FindShader or FindProgram stay valid only until a push
    // past that capacity moves the elements.
    shaders_.reserve(5);
    programs_.reserve(5);
}

bool ShaderLibrary::AddShader(const char* name, int shaderType, const char* source) {
    nShader shader;
    // A failed compile returns false and leaves the library unchanged.
    if (!shader.Compile(source, static_cast<int>(std::strlen(source)), shaderType)) return false;
    shader.name = name;
    shaders_.push_back(std::move(shader));
    return true;
}

bool ShaderLibrary::LinkProgram(const char* name, const char* vertexShaderName,
                                const char* fragmentShaderName) {
    nProgram program;
    program.Create();
    // FindShader falls back to the first shader, so a misspelt name attaches the first registered
    // shader; nothing is attached only when there are no shaders.
    if (const nShader* vs = FindShader(vertexShaderName)) program.Attach(*vs);
    if (const nShader* fs = FindShader(fragmentShaderName)) program.Attach(*fs);
    // A program that fails to link is dropped without a message, unlike a failed compile.
    if (!program.Link()) return false;
    program.name = name;
    programs_.push_back(std::move(program));
    return true;
}

nShader* ShaderLibrary::FindShader(const char* name) {
    if (shaders_.empty()) return nullptr;
    for (nShader& s : shaders_)
        if (s.name == name) return &s;
    return &shaders_.front();
}

nProgram* ShaderLibrary::FindProgram(const char* name) {
    for (nProgram& p : programs_)
        if (p.name == name) return &p;
    return nullptr;
}

void ShaderLibrary::EnableProgram(const char* name) const {
    for (const nProgram& p : programs_)
        if (p.name == name) p.Use();
}

void ShaderLibrary::DisableProgram(const char* name) const {
    for (const nProgram& p : programs_)
        if (p.name == name) p.Unuse();
}
