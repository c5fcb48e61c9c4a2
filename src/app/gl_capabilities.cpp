/*
 * Turns the driver's GL_VERSION and GL_EXTENSIONS strings into capability data stored in
 * DemoSystem, and fills the shared entry-point table gl. DetectGLVersion stores a level in
 * demo.glLevel. LoadExtensions then requires the blend-minmax and multitexture extensions, and
 * reads that level through UseArbShaders to pick either the ARB shader-object family or the core
 * shader calls. Framebuffer-object entry points load last, under the ARB names or the EXT-suffixed
 * ones, or are set to null when neither set is offered. Every extension check goes through
 * ExtensionListHas, which accepts whole space-separated names only.
 */
#include "app/gl_capabilities.h"

#include <GL/gl.h>

#include <cstring>
#include <string>

#include "platform/gl_api.h"
#include "platform/gl_proc.h"
#include "platform/message_box.h"

namespace {

// Stores whatever GetGLProcAddress returns for the name in the slot, cast to the slot's pointer
// type; nothing here checks the result.
template <class Proc>
void Load(Proc& slot, const char* name) {
    slot = reinterpret_cast<Proc>(GetGLProcAddress(name));
}

// Pairs an extension check with the error box: true when the driver lists the name, otherwise the
// message is shown with the error icon and false is returned so LoadExtensions can stop at once.
bool Require(const char* name, const char* message) {
    if (HasExtension(name)) return true;
    ShowMessage("Error", message, MessageIcon::Error);
    return false;
}

// Runs only after GL_ARB_multitexture has passed Require in LoadExtensions; glActiveTexture is
// looked up under its core name while the rest use the ARB suffix.
void LoadMultitexture() {
    Load(gl.ActiveTexture, "glActiveTexture");
    Load(gl.ClientActiveTextureARB, "glClientActiveTextureARB");
    Load(gl.MultiTexCoord1fARB, "glMultiTexCoord1fARB");
    Load(gl.MultiTexCoord2fARB, "glMultiTexCoord2fARB");
    Load(gl.MultiTexCoord3fARB, "glMultiTexCoord3fARB");
    Load(gl.MultiTexCoord4fARB, "glMultiTexCoord4fARB");
}

// Loaded when UseArbShaders chose the ARB family and all four ARB GLSL extensions have passed
// Require.
void LoadArbShaderObjects() {
    Load(gl.DeleteObjectARB, "glDeleteObjectARB");
    Load(gl.GetHandleARB, "glGetHandleARB");
    Load(gl.DetachObjectARB, "glDetachObjectARB");
    Load(gl.CreateShaderObjectARB, "glCreateShaderObjectARB");
    Load(gl.ShaderSourceARB, "glShaderSourceARB");
    Load(gl.CompileShaderARB, "glCompileShaderARB");
    Load(gl.CreateProgramObjectARB, "glCreateProgramObjectARB");
    Load(gl.AttachObjectARB, "glAttachObjectARB");
    Load(gl.LinkProgramARB, "glLinkProgramARB");
    Load(gl.UseProgramObjectARB, "glUseProgramObjectARB");
    Load(gl.ValidateProgramARB, "glValidateProgramARB");
    Load(gl.Uniform1fARB, "glUniform1fARB");
    Load(gl.Uniform2fARB, "glUniform2fARB");
    Load(gl.Uniform3fARB, "glUniform3fARB");
    Load(gl.Uniform4fARB, "glUniform4fARB");
    Load(gl.Uniform1iARB, "glUniform1iARB");
    Load(gl.Uniform2iARB, "glUniform2iARB");
    Load(gl.Uniform3iARB, "glUniform3iARB");
    Load(gl.Uniform4iARB, "glUniform4iARB");
    Load(gl.Uniform1fvARB, "glUniform1fvARB");
    Load(gl.Uniform2fvARB, "glUniform2fvARB");
    Load(gl.Uniform3fvARB, "glUniform3fvARB");
    Load(gl.Uniform4fvARB, "glUniform4fvARB");
    Load(gl.Uniform1ivARB, "glUniform1ivARB");
    Load(gl.Uniform2ivARB, "glUniform2ivARB");
    Load(gl.Uniform3ivARB, "glUniform3ivARB");
    Load(gl.Uniform4ivARB, "glUniform4ivARB");
    Load(gl.GetObjectParameterfvARB, "glGetObjectParameterfvARB");
    Load(gl.GetObjectParameterivARB, "glGetObjectParameterivARB");
    Load(gl.GetInfoLogARB, "glGetInfoLogARB");
    Load(gl.GetAttribLocationARB, "glGetAttribLocationARB");
    Load(gl.VertexAttribPointerARB, "glVertexAttribPointerARB");
    Load(gl.EnableVertexAttribArrayARB, "glEnableVertexAttribArrayARB");
    Load(gl.DisableVertexAttribArrayARB, "glDisableVertexAttribArrayARB");
    Load(gl.BindAttribLocationARB, "glBindAttribLocationARB");
    Load(gl.GetUniformLocationARB, "glGetUniformLocationARB");
    Load(gl.GetActiveUniformARB, "glGetActiveUniformARB");
    Load(gl.GetUniformfvARB, "glGetUniformfvARB");
    Load(gl.GetUniformivARB, "glGetUniformivARB");
    Load(gl.GetShaderSourceARB, "glGetShaderSourceARB");
}

// Unsuffixed core calls, loaded when the level is 16 or above and ARB shaders are not forced; no
// extension is checked before loading them.
void LoadCoreShaders() {
    Load(gl.DeleteProgram, "glDeleteProgram");
    Load(gl.DeleteShader, "glDeleteShader");
    Load(gl.DetachShader, "glDetachShader");
    Load(gl.CreateShader, "glCreateShader");
    Load(gl.ShaderSource, "glShaderSource");
    Load(gl.CompileShader, "glCompileShader");
    Load(gl.CreateProgram, "glCreateProgram");
    Load(gl.AttachShader, "glAttachShader");
    Load(gl.LinkProgram, "glLinkProgram");
    Load(gl.UseProgram, "glUseProgram");
    Load(gl.ValidateProgram, "glValidateProgram");
    Load(gl.Uniform1f, "glUniform1f");
    Load(gl.Uniform2f, "glUniform2f");
    Load(gl.Uniform3f, "glUniform3f");
    Load(gl.Uniform4f, "glUniform4f");
    Load(gl.Uniform1i, "glUniform1i");
    Load(gl.Uniform2i, "glUniform2i");
    Load(gl.Uniform3i, "glUniform3i");
    Load(gl.Uniform4i, "glUniform4i");
    Load(gl.Uniform1fv, "glUniform1fv");
    Load(gl.Uniform2fv, "glUniform2fv");
    Load(gl.Uniform3fv, "glUniform3fv");
    Load(gl.Uniform4fv, "glUniform4fv");
    Load(gl.Uniform1iv, "glUniform1iv");
    Load(gl.Uniform2iv, "glUniform2iv");
    Load(gl.Uniform3iv, "glUniform3iv");
    Load(gl.Uniform4iv, "glUniform4iv");
    Load(gl.GetProgramiv, "glGetProgramiv");
    Load(gl.GetShaderiv, "glGetShaderiv");
    Load(gl.GetProgramInfoLog, "glGetProgramInfoLog");
    Load(gl.GetShaderInfoLog, "glGetShaderInfoLog");
    Load(gl.GetAttachedShaders, "glGetAttachedShaders");
    Load(gl.GetUniformLocation, "glGetUniformLocation");
    Load(gl.GetActiveUniform, "glGetActiveUniform");
    Load(gl.GetUniformfv, "glGetUniformfv");
    Load(gl.GetUniformiv, "glGetUniformiv");
    Load(gl.GetShaderSource, "glGetShaderSource");
    Load(gl.VertexAttrib1f, "glVertexAttrib1f");
    Load(gl.VertexAttrib1fv, "glVertexAttrib1fv");
    Load(gl.VertexAttrib2f, "glVertexAttrib2f");
    Load(gl.VertexAttrib2fv, "glVertexAttrib2fv");
    Load(gl.VertexAttrib3f, "glVertexAttrib3f");
    Load(gl.VertexAttrib3fv, "glVertexAttrib3fv");
    Load(gl.VertexAttrib4f, "glVertexAttrib4f");
    Load(gl.VertexAttrib4fv, "glVertexAttrib4fv");
    Load(gl.GetAttribLocation, "glGetAttribLocation");
    Load(gl.BindAttribLocation, "glBindAttribLocation");
    Load(gl.VertexAttribPointer, "glVertexAttribPointer");
    Load(gl.EnableVertexAttribArray, "glEnableVertexAttribArray");
    Load(gl.DisableVertexAttribArray, "glDisableVertexAttribArray");
}

// The picture gets a framebuffer of its own when the driver offers framebuffer
// objects with blits and a packed depth-stencil format; otherwise every entry point
// stays null and the picture is drawn straight into the window.
void LoadFramebufferObjects() {
    // The ARB extension alone is enough, but the EXT route needs all three EXT extensions
    // together, so an EXT framebuffer without blit support leaves every slot null.
    const bool arb = HasExtension("GL_ARB_framebuffer_object");
    const bool ext = HasExtension("GL_EXT_framebuffer_object") &&
                     HasExtension("GL_EXT_framebuffer_blit") &&
                     HasExtension("GL_EXT_packed_depth_stencil");
    if (!arb && !ext) {
        gl.GenFramebuffers = nullptr;
        gl.DeleteFramebuffers = nullptr;
        gl.BindFramebuffer = nullptr;
        gl.FramebufferRenderbuffer = nullptr;
        gl.CheckFramebufferStatus = nullptr;
        gl.GenRenderbuffers = nullptr;
        gl.DeleteRenderbuffers = nullptr;
        gl.BindRenderbuffer = nullptr;
        gl.RenderbufferStorage = nullptr;
        gl.BlitFramebuffer = nullptr;
        return;
    }
    // ARB wins when both are present, so names stay unsuffixed (glBlitFramebuffer); the EXT route
    // looks up glBlitFramebufferEXT. The lambda builds the full name as a temporary std::string
    // whose c_str stays valid until Load returns.
    const char* suffix = arb ? "" : "EXT";
    auto load = [suffix](auto& slot, const std::string& name) {
        Load(slot, (name + suffix).c_str());
    };
    load(gl.GenFramebuffers, "glGenFramebuffers");
    load(gl.DeleteFramebuffers, "glDeleteFramebuffers");
    load(gl.BindFramebuffer, "glBindFramebuffer");
    load(gl.FramebufferRenderbuffer, "glFramebufferRenderbuffer");
    load(gl.CheckFramebufferStatus, "glCheckFramebufferStatus");
    load(gl.GenRenderbuffers, "glGenRenderbuffers");
    load(gl.DeleteRenderbuffers, "glDeleteRenderbuffers");
    load(gl.BindRenderbuffer, "glBindRenderbuffer");
    load(gl.RenderbufferStorage, "glRenderbufferStorage");
    load(gl.BlitFramebuffer, "glBlitFramebuffer");
}

}  // namespace

// Reads the characters on either side of the first dot: "1.4.0" gives major '1' and minor '4' and
// returns 4, "2.1" returns 32, "3.3" returns 32. A null string, one without a dot, one starting
// with a dot, or an unlisted pair such as "1.1" or "2.5" returns `previous` unchanged.
unsigned GLLevelFromVersion(const char* version, unsigned previous) {
    if (version == nullptr) return previous;
    const char* dot = std::strchr(version, '.');
    // dot == version guards dot[-1]: with nothing before the dot there is no major digit to read.
    if (dot == nullptr || dot == version) return previous;
    const char major = dot[-1];
    const char minor = dot[1];
    if (major >= '3' && major <= '9') return 32;
    if (major == '2') {
        if (minor == '0') return 16;
        if (minor == '1') return 32;
        return previous;
    }
    if (major == '1') {
        switch (minor) {
            case '2':
                return 1;
            case '3':
                return 2;
            case '4':
                return 4;
            case '5':
                return 8;
            default:
                return previous;
        }
    }
    return previous;
}

// A null list, or a name that is null, empty or contains a space, gives false, since such a name
// can never equal one whole entry.
bool ExtensionListHas(const char* extensions, const char* name) {
    if (name == nullptr || *name == '\0' || std::strchr(name, ' ') != nullptr) return false;
    if (extensions == nullptr) return false;
    const size_t length = std::strlen(name);
    const char* searchStart = extensions;
    for (;;) {
        // Example: searching "GL_EXT_foo_bar GL_EXT_foo" for "GL_EXT_foo", the hit at offset 0 is
        // followed by '_' and rejected. The search resumes at that terminator, and the second hit,
        // preceded by a space and followed by the terminating null, returns true.
        const char* where = std::strstr(searchStart, name);
        if (where == nullptr) return false;
        const char* terminator = where + length;
        // Only a space or the start of the list may come before a name; a match that
        // runs on from a rejected one is part of a longer name.
        if ((where == extensions || where[-1] == ' ') &&
            (*terminator == ' ' || *terminator == '\0')) {
            return true;
        }
        searchStart = terminator;
    }
}

// An unrecognised version string keeps the level already in demo.glLevel. LoadExtensions reads the
// level through UseArbShaders, so the shader choice follows whatever level was stored before it
// runs.
void DetectGLVersion(DemoSystem& demo) {
    demo.glLevel =
        GLLevelFromVersion(reinterpret_cast<const char*>(glGetString(GL_VERSION)), demo.glLevel);
}

bool HasGLLevel(const DemoSystem& demo, unsigned level) { return demo.glLevel >= level; }

// Queries GL_EXTENSIONS on every call, which needs a current GL context; invalid names are turned
// away before the query is made.
bool HasExtension(const char* name) {
    if (name == nullptr || *name == '\0' || std::strchr(name, ' ') != nullptr) return false;
    return ExtensionListHas(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), name);
}

// GLLevelFromVersion maps "2.0" to 16, so ARB shader objects are chosen for any version it places
// below 2.0, or whenever kCapForceArbGlsl is set in demo.capabilities.
bool UseArbShaders(const DemoSystem& demo) {
    return !HasGLLevel(demo, 16) || (demo.capabilities & kCapForceArbGlsl) != 0;
}

// Each Require failure returns false at once and leaves every later entry point unloaded. The
// shader family is fixed in gl.useArbShaders from glLevel before its entry points load.
bool LoadExtensions(DemoSystem& demo) {
    // The window system's swap control stands in for the swap-interval extension.
    demo.swapInterval = SwapControlAvailable() ? SetSwapInterval : nullptr;
    if (!Require("GL_EXT_blend_minmax", "GL_EXT_blend_minmax not supported")) return false;
    Load(gl.BlendEquationEXT, "glBlendEquationEXT");
    if (!Require("GL_ARB_multitexture", "GL_ARB_multitexture not supported")) return false;
    // Starts at 1 so maxTextureUnits still gets a usable value if the query leaves the variable
    // untouched.
    GLint units = 1;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
    demo.maxTextureUnits = units;
    demo.capabilities |= kCapMultitexture;
    LoadMultitexture();
    gl.useArbShaders = UseArbShaders(demo);
    if (gl.useArbShaders) {
        constexpr const char* kArbGlsl[] = {"GL_ARB_shader_objects", "GL_ARB_vertex_shader",
                                            "GL_ARB_fragment_shader",
                                            "GL_ARB_shading_language_100"};
        for (const char* name : kArbGlsl) {
            if (!Require(name, "GL Shading Language (ARB) not supported")) return false;
        }
        LoadArbShaderObjects();
    } else {
        LoadCoreShaders();
    }
    LoadFramebufferObjects();
    return true;
}
