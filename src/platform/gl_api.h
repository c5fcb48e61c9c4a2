/*
 * A single table of OpenGL function pointers grouped by feature: multitexture and blend equation,
 * two parallel shader families, and framebuffer objects. The two shader families fill the same
 * roles with different calls and object types, and the flag at the end of the struct records which
 * one was loaded. The framebuffer group has one set of members, whichever extension supplied it.
 * The table only holds pointers and that flag; it creates and owns no GL object.
 */
#pragma once
// Entry points beyond OpenGL 1.1, fetched by name once the context is current.
// Everything else in the engine calls these through the global table `gl`,
// e.g. gl.ActiveTexture(GL_TEXTURE0). A pointer that was not loaded is null.
#include <GL/gl.h>
#include <GL/glext.h>

struct GlEntryPoints {
    // Blend equation and multitexture.
    PFNGLBLENDEQUATIONEXTPROC BlendEquationEXT = nullptr;
    // Chooses the texture unit that later binds and texture-environment calls act on. Its type is
    // the core OpenGL 1.3 one, unlike the ARB-typed multitexture entries beside it.
    PFNGLACTIVETEXTUREPROC ActiveTexture = nullptr;
    // Chooses the unit for client-side texture-coordinate arrays, independently of the unit
    // ActiveTexture picks.
    PFNGLCLIENTACTIVETEXTUREARBPROC ClientActiveTextureARB = nullptr;
    PFNGLMULTITEXCOORD1FARBPROC MultiTexCoord1fARB = nullptr;
    // Gives a 2D texture coordinate to a named unit inside glBegin/glEnd; the sprite and spray-dot
    // quads send GL_TEXTURE0 through it.
    PFNGLMULTITEXCOORD2FARBPROC MultiTexCoord2fARB = nullptr;
    PFNGLMULTITEXCOORD3FARBPROC MultiTexCoord3fARB = nullptr;
    PFNGLMULTITEXCOORD4FARBPROC MultiTexCoord4fARB = nullptr;

    // Shading language, ARB shader-object family.
    PFNGLDELETEOBJECTARBPROC DeleteObjectARB = nullptr;
    // Returns the handle of an object in use, such as the current program for
    // GL_PROGRAM_OBJECT_ARB; the 2.0 family has no counterpart.
    PFNGLGETHANDLEARBPROC GetHandleARB = nullptr;
    PFNGLDETACHOBJECTARBPROC DetachObjectARB = nullptr;
    // ARB objects are GLhandleARB values rather than the GLuint names of the 2.0 family, so
    // objects made here go to this family's calls.
    PFNGLCREATESHADEROBJECTARBPROC CreateShaderObjectARB = nullptr;
    PFNGLSHADERSOURCEARBPROC ShaderSourceARB = nullptr;
    PFNGLCOMPILESHADERARBPROC CompileShaderARB = nullptr;
    PFNGLCREATEPROGRAMOBJECTARBPROC CreateProgramObjectARB = nullptr;
    PFNGLATTACHOBJECTARBPROC AttachObjectARB = nullptr;
    PFNGLLINKPROGRAMARBPROC LinkProgramARB = nullptr;
    PFNGLUSEPROGRAMOBJECTARBPROC UseProgramObjectARB = nullptr;
    PFNGLVALIDATEPROGRAMARBPROC ValidateProgramARB = nullptr;
    PFNGLUNIFORM1FARBPROC Uniform1fARB = nullptr;
    PFNGLUNIFORM2FARBPROC Uniform2fARB = nullptr;
    PFNGLUNIFORM3FARBPROC Uniform3fARB = nullptr;
    PFNGLUNIFORM4FARBPROC Uniform4fARB = nullptr;
    PFNGLUNIFORM1IARBPROC Uniform1iARB = nullptr;
    PFNGLUNIFORM2IARBPROC Uniform2iARB = nullptr;
    PFNGLUNIFORM3IARBPROC Uniform3iARB = nullptr;
    PFNGLUNIFORM4IARBPROC Uniform4iARB = nullptr;
    PFNGLUNIFORM1FVARBPROC Uniform1fvARB = nullptr;
    PFNGLUNIFORM2FVARBPROC Uniform2fvARB = nullptr;
    PFNGLUNIFORM3FVARBPROC Uniform3fvARB = nullptr;
    PFNGLUNIFORM4FVARBPROC Uniform4fvARB = nullptr;
    PFNGLUNIFORM1IVARBPROC Uniform1ivARB = nullptr;
    PFNGLUNIFORM2IVARBPROC Uniform2ivARB = nullptr;
    PFNGLUNIFORM3IVARBPROC Uniform3ivARB = nullptr;
    PFNGLUNIFORM4IVARBPROC Uniform4ivARB = nullptr;
    // One query serves shaders and programs alike, for example for compile or link status and log
    // length; the 2.0 family splits it into GetShaderiv and GetProgramiv.
    PFNGLGETOBJECTPARAMETERFVARBPROC GetObjectParameterfvARB = nullptr;
    PFNGLGETOBJECTPARAMETERIVARBPROC GetObjectParameterivARB = nullptr;
    // Likewise one log reader serves both kinds, split in 2.0 into GetShaderInfoLog and
    // GetProgramInfoLog.
    PFNGLGETINFOLOGARBPROC GetInfoLogARB = nullptr;
    PFNGLGETATTRIBLOCATIONARBPROC GetAttribLocationARB = nullptr;
    PFNGLVERTEXATTRIBPOINTERARBPROC VertexAttribPointerARB = nullptr;
    PFNGLENABLEVERTEXATTRIBARRAYARBPROC EnableVertexAttribArrayARB = nullptr;
    PFNGLDISABLEVERTEXATTRIBARRAYARBPROC DisableVertexAttribArrayARB = nullptr;
    PFNGLBINDATTRIBLOCATIONARBPROC BindAttribLocationARB = nullptr;
    PFNGLGETUNIFORMLOCATIONARBPROC GetUniformLocationARB = nullptr;
    PFNGLGETACTIVEUNIFORMARBPROC GetActiveUniformARB = nullptr;
    PFNGLGETUNIFORMFVARBPROC GetUniformfvARB = nullptr;
    PFNGLGETUNIFORMIVARBPROC GetUniformivARB = nullptr;
    PFNGLGETSHADERSOURCEARBPROC GetShaderSourceARB = nullptr;

    // Shading language, OpenGL 2.0 core family.
    PFNGLDELETEPROGRAMPROC DeleteProgram = nullptr;
    // Programs and shaders are deleted by separate calls here, where the ARB family has
    // DeleteObjectARB for both.
    PFNGLDELETESHADERPROC DeleteShader = nullptr;
    PFNGLDETACHSHADERPROC DetachShader = nullptr;
    PFNGLCREATESHADERPROC CreateShader = nullptr;
    PFNGLSHADERSOURCEPROC ShaderSource = nullptr;
    PFNGLCOMPILESHADERPROC CompileShader = nullptr;
    PFNGLCREATEPROGRAMPROC CreateProgram = nullptr;
    PFNGLATTACHSHADERPROC AttachShader = nullptr;
    PFNGLLINKPROGRAMPROC LinkProgram = nullptr;
    PFNGLUSEPROGRAMPROC UseProgram = nullptr;
    PFNGLVALIDATEPROGRAMPROC ValidateProgram = nullptr;
    PFNGLUNIFORM1FPROC Uniform1f = nullptr;
    PFNGLUNIFORM2FPROC Uniform2f = nullptr;
    PFNGLUNIFORM3FPROC Uniform3f = nullptr;
    PFNGLUNIFORM4FPROC Uniform4f = nullptr;
    PFNGLUNIFORM1IPROC Uniform1i = nullptr;
    PFNGLUNIFORM2IPROC Uniform2i = nullptr;
    PFNGLUNIFORM3IPROC Uniform3i = nullptr;
    PFNGLUNIFORM4IPROC Uniform4i = nullptr;
    PFNGLUNIFORM1FVPROC Uniform1fv = nullptr;
    PFNGLUNIFORM2FVPROC Uniform2fv = nullptr;
    PFNGLUNIFORM3FVPROC Uniform3fv = nullptr;
    PFNGLUNIFORM4FVPROC Uniform4fv = nullptr;
    PFNGLUNIFORM1IVPROC Uniform1iv = nullptr;
    PFNGLUNIFORM2IVPROC Uniform2iv = nullptr;
    PFNGLUNIFORM3IVPROC Uniform3iv = nullptr;
    PFNGLUNIFORM4IVPROC Uniform4iv = nullptr;
    PFNGLGETPROGRAMIVPROC GetProgramiv = nullptr;
    PFNGLGETSHADERIVPROC GetShaderiv = nullptr;
    PFNGLGETPROGRAMINFOLOGPROC GetProgramInfoLog = nullptr;
    PFNGLGETSHADERINFOLOGPROC GetShaderInfoLog = nullptr;
    PFNGLGETATTACHEDSHADERSPROC GetAttachedShaders = nullptr;
    PFNGLGETUNIFORMLOCATIONPROC GetUniformLocation = nullptr;
    PFNGLGETACTIVEUNIFORMPROC GetActiveUniform = nullptr;
    PFNGLGETUNIFORMFVPROC GetUniformfv = nullptr;
    PFNGLGETUNIFORMIVPROC GetUniformiv = nullptr;
    PFNGLGETSHADERSOURCEPROC GetShaderSource = nullptr;
    // Constant attribute values appear only in this family; the ARB group holds just the array and
    // location calls.
    PFNGLVERTEXATTRIB1FPROC VertexAttrib1f = nullptr;
    PFNGLVERTEXATTRIB1FVPROC VertexAttrib1fv = nullptr;
    PFNGLVERTEXATTRIB2FPROC VertexAttrib2f = nullptr;
    PFNGLVERTEXATTRIB2FVPROC VertexAttrib2fv = nullptr;
    PFNGLVERTEXATTRIB3FPROC VertexAttrib3f = nullptr;
    PFNGLVERTEXATTRIB3FVPROC VertexAttrib3fv = nullptr;
    PFNGLVERTEXATTRIB4FPROC VertexAttrib4f = nullptr;
    PFNGLVERTEXATTRIB4FVPROC VertexAttrib4fv = nullptr;
    PFNGLGETATTRIBLOCATIONPROC GetAttribLocation = nullptr;
    PFNGLBINDATTRIBLOCATIONPROC BindAttribLocation = nullptr;
    PFNGLVERTEXATTRIBPOINTERPROC VertexAttribPointer = nullptr;
    PFNGLENABLEVERTEXATTRIBARRAYPROC EnableVertexAttribArray = nullptr;
    PFNGLDISABLEVERTEXATTRIBARRAYPROC DisableVertexAttribArray = nullptr;

    // Framebuffer objects with blits, from GL_ARB_framebuffer_object or the EXT
    // extensions (the same signatures). Null when the driver has neither.
    PFNGLGENFRAMEBUFFERSPROC GenFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC DeleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC BindFramebuffer = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC FramebufferRenderbuffer = nullptr;
    // Drawing into a bound framebuffer is only defined once this reports GL_FRAMEBUFFER_COMPLETE.
    PFNGLCHECKFRAMEBUFFERSTATUSPROC CheckFramebufferStatus = nullptr;
    PFNGLGENRENDERBUFFERSPROC GenRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC DeleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC BindRenderbuffer = nullptr;
    // Allocates storage for the bound renderbuffer, fixing its format and size until it is called
    // again.
    PFNGLRENDERBUFFERSTORAGEPROC RenderbufferStorage = nullptr;
    // Copies a rectangle from the read framebuffer to the draw framebuffer, scaling with the given
    // filter when the two rectangles differ.
    PFNGLBLITFRAMEBUFFERPROC BlitFramebuffer = nullptr;

    // Set when the ARB shader-object family was loaded instead of the 2.0 one;
    // the shader library follows the same choice.
    bool useArbShaders = false;
};

// The one instance, defined in gl_api.cpp. Being constant-initialised, its entries read null even
// before other globals are constructed.
extern GlEntryPoints gl;
