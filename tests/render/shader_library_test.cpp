/*
 * Tests ShaderLibrary against a live GL context by compiling and registering shaders by name,
 * linking them into named programs, switching those on and off by name, and reading uniforms back
 * through GL to check each value arrived. Drawing a full-screen quad and reading one pixel shows
 * which program, if any, shaded it, because a bound fragment shader overrides glColor.
 * WithOnlyFamily reloads the entry-point table with only the core or only the ARB shader calls
 * present. CheckUniformDispatch then shows that the library takes the path recorded on nProgram
 * and nUniform and makes no calls into the other family.
 */
#include "render/shader_library.h"

#include <gtest/gtest.h>

#include <string>

#include "app/demo_system.h"
#include "app/gl_capabilities.h"
#include "platform/gl_api.h"
#include "support/gl_test_context.h"

namespace {

// Uses the fixed-function model-view-projection built-in, so vertices land where they would
// without a shader and only the fragment stage decides the colour.
constexpr const char* kPassVs =
    "void main(){gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;}";
constexpr const char* kGreenFs = "void main(){gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0);}";
constexpr const char* kBlueFs = "void main(){gl_FragColor = vec4(0.0, 0.0, 1.0, 1.0);}";
// Every uniform type, all of them active so the driver keeps their locations.
constexpr const char* kUniformsFs =
    "uniform float f1; uniform vec2 f2; uniform vec3 f3; uniform vec4 f4;"
    "uniform int i1; uniform ivec2 i2; uniform ivec3 i3; uniform ivec4 i4;"
    "void main(){ float s = f1 + f2.x + f3.x + f4.x + float(i1 + i2.x + i3.x + i4.x);"
    " s += f2.y + f3.y + f4.y + float(i2.y + i3.y + i4.y) + f3.z + f4.z + float(i3.z + i4.z);"
    " s += f4.w + float(i4.w); gl_FragColor = vec4(s, 0.0, 0.0, 1.0);}";

// Spans -1 to 1 on both axes, so under identity matrices it covers the viewport and every pixel
// the tests read lies inside it.
void DrawFullQuad() {
    glBegin(GL_QUADS);
    glVertex2f(-1, -1);
    glVertex2f(1, -1);
    glVertex2f(1, 1);
    glVertex2f(-1, 1);
    glEnd();
}

// 0 means no program is current and the fixed-function pipeline draws.
GLint CurrentProgram() {
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    return program;
}

// Reads back the values of a uniform through whichever family is loaded.
void ReadUniform(const GlEntryPoints& entry, const nProgram& p, GLint location, float* f, int* i) {
    // The family is chosen by whether the core getter pointer is set; WithOnlyFamily clears it in
    // ARB mode, so the ARB getters are used there. Float and int reads are both made at every
    // location, and callers look only at the one that matches the uniform.
    if (entry.GetUniformfv) {
        entry.GetUniformfv(p.handle, location, f);
        entry.GetUniformiv(p.handle, location, i);
    } else {
        entry.GetUniformfvARB(p.handle, location, f);
        entry.GetUniformivARB(p.handle, location, i);
    }
}

class ShaderLibraryTest : public GlTest {};

TEST_F(ShaderLibraryTest, LinkedProgramDrawsWhenEnabledByName) {
    ShaderLibrary lib;
    ASSERT_TRUE(lib.AddShader("VS", kVertexShader, kPassVs));
    ASSERT_TRUE(lib.AddShader("FS", kFragmentShader, kGreenFs));
    ASSERT_TRUE(lib.LinkProgram("GREEN", "VS", "FS"));
    const nProgram* green = lib.FindProgram("GREEN");
    ASSERT_NE(green, nullptr);
    // Without kCapForceArbGlsl the default context records the core path on the program.
    EXPECT_EQ(green->path, kCoreShaderPath);
    // Shaders() keeps add order, so index 0 is VS and index 1 is FS.
    EXPECT_TRUE(lib.Shaders()[0].compiled);
    EXPECT_EQ(lib.Shaders()[0].target, GLenum(GL_VERTEX_SHADER));
    EXPECT_EQ(lib.Shaders()[1].target, GLenum(GL_FRAGMENT_SHADER));

    glDisable(GL_DEPTH_TEST);
    // Red is what fixed-function drawing gives, so green at the read pixel can only come from the
    // program's fragment shader.
    glColor3f(1, 0, 0);
    lib.EnableProgram("GREEN");
    EXPECT_EQ(CurrentProgram(), GLint(green->handle));
    DrawFullQuad();
    EXPECT_EQ(ReadPixelRgba(10, 10), (std::array<uint8_t, 4>{0, 255, 0, 255}));

    lib.DisableProgram("GREEN");
    EXPECT_EQ(CurrentProgram(), 0);
    DrawFullQuad();
    // Red again shows that disabling really returned to fixed function, beyond the query reading
    // 0.
    EXPECT_EQ(ReadPixelRgba(10, 10), (std::array<uint8_t, 4>{255, 0, 0, 255}));

    // Unknown names leave the current program alone.
    lib.EnableProgram("GREEN");
    lib.DisableProgram("OTHER");
    lib.EnableProgram("");
    EXPECT_EQ(CurrentProgram(), GLint(green->handle));
    lib.DisableProgram("GREEN");
    EXPECT_TRUE(CheckNoGlError());
}

TEST_F(ShaderLibraryTest, CompileErrorIsReportedAndNotRegistered) {
    ShaderLibrary lib;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(lib.AddShader("BAD", kFragmentShader, "void main(){ this is not glsl }"));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Shader compile error: "), std::string::npos) << err;
    // The prefix plus a newline is all that would be printed with an empty info log; anything
    // longer means the driver's log was included.
    EXPECT_GT(err.size(), std::string("Shader compile error: \n").size()) << "no info log";
    // A shader that fails to compile is not kept.
    EXPECT_TRUE(lib.Shaders().empty());
    // Start-up goes on: the next shader still compiles.
    EXPECT_TRUE(lib.AddShader("VS", kVertexShader, kPassVs));
}

TEST_F(ShaderLibraryTest, FindShaderFallsBackToTheFirstShader) {
    ShaderLibrary lib;
    // With no shaders the lookup returns null; once any exists, an unknown name yields the first
    // one, while FindProgram below keeps returning null.
    EXPECT_EQ(lib.FindShader("VS"), nullptr);
    ASSERT_TRUE(lib.AddShader("VS", kVertexShader, kPassVs));
    ASSERT_TRUE(lib.AddShader("FS", kFragmentShader, kGreenFs));
    EXPECT_EQ(lib.FindShader("FS")->name, "FS");
    EXPECT_EQ(lib.FindShader("MISSING")->name, "VS");
    EXPECT_EQ(lib.FindProgram("MISSING"), nullptr);
}

TEST_F(ShaderLibraryTest, TwoProgramsOfOneNameLeaveTheLaterCurrent) {
    ShaderLibrary lib;
    ASSERT_TRUE(lib.AddShader("VS", kVertexShader, kPassVs));
    ASSERT_TRUE(lib.AddShader("GREEN_FS", kFragmentShader, kGreenFs));
    ASSERT_TRUE(lib.AddShader("BLUE_FS", kFragmentShader, kBlueFs));
    ASSERT_TRUE(lib.LinkProgram("TWICE", "VS", "GREEN_FS"));
    ASSERT_TRUE(lib.LinkProgram("TWICE", "VS", "BLUE_FS"));
    ASSERT_EQ(lib.Programs().size(), 2u);
    // Lookup by name returns the first program with that name, yet EnableProgram makes the later
    // one current, as the next check and the blue pixel show.
    EXPECT_EQ(lib.FindProgram("TWICE")->handle, lib.Programs()[0].handle);

    glDisable(GL_DEPTH_TEST);
    lib.EnableProgram("TWICE");
    EXPECT_EQ(CurrentProgram(), GLint(lib.Programs()[1].handle));
    DrawFullQuad();
    EXPECT_EQ(ReadPixelRgba(5, 5), (std::array<uint8_t, 4>{0, 0, 255, 255}));
    lib.DisableProgram("TWICE");
    EXPECT_EQ(CurrentProgram(), 0);
}

// Sets every uniform type with (1.5, -2.5, 3.9, -2.9) and reads the values back.
void CheckUniformDispatch(const GlEntryPoints& entry, int expectedPath) {
    ShaderLibrary lib;
    ASSERT_TRUE(lib.AddShader("VS", kVertexShader, kPassVs));
    ASSERT_TRUE(lib.AddShader("FS", kFragmentShader, kUniformsFs));
    ASSERT_TRUE(lib.LinkProgram("U", "VS", "FS"));
    nProgram* p = lib.FindProgram("U");
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->path, expectedPath);

    const struct {
        const char* name;
        int type;
        int count;
        bool isInt;
    } cases[] = {{"f1", kUniformFloat1, 1, false}, {"f2", kUniformFloat2, 2, false},
                 {"f3", kUniformFloat3, 3, false}, {"f4", kUniformFloat4, 4, false},
                 {"i1", kUniformInt1, 1, true},    {"i2", kUniformInt2, 2, true},
                 {"i3", kUniformInt3, 3, true},    {"i4", kUniformInt4, 4, true}};
    // Each uniform is registered with the program's own path, which the loop below expects to find
    // on every nUniform.
    for (const auto& c : cases) p->AddUniform(c.name, c.type, p->path);
    EXPECT_EQ(CurrentProgram(), 0) << "AddUniform leaves no program current";

    const float values[4] = {1.5f, -2.5f, 3.9f, -2.9f};
    // Integer uniforms receive the same values truncated toward zero: 1.5 becomes 1, -2.5 becomes
    // -2, 3.9 becomes 3 and -2.9 becomes -2.
    const int truncated[4] = {1, -2, 3, -2};
    // GL uniform calls write to the current program, so Use must come before the SetUniform calls.
    p->Use();
    // Every call passes all four values; the uniform's type decides how many components are sent
    // and whether they go as ints.
    for (const auto& c : cases) p->SetUniform(c.name, values[0], values[1], values[2], values[3]);
    for (size_t k = 0; k < std::size(cases); ++k) {
        const auto& c = cases[k];
        // Relies on AddUniform appending in call order, so uniforms[k] matches cases[k] and
        // uniforms[4] is i1.
        const nUniform& u = p->uniforms[k];
        ASSERT_EQ(u.name, c.name);
        ASSERT_NE(u.location, -1) << c.name;
        EXPECT_EQ(u.path, expectedPath);
        float f[4] = {};
        int i[4] = {};
        ReadUniform(entry, *p, u.location, f, i);
        for (int n = 0; n < c.count; ++n) {
            if (c.isInt)
                EXPECT_EQ(i[n], truncated[n]) << c.name << "[" << n << "]";
            else
                EXPECT_FLOAT_EQ(f[n], values[n]) << c.name << "[" << n << "]";
        }
    }
    // 2.9 -> 2 and -2.9 -> -2: truncation toward zero.
    p->SetUniform("i1", 2.9f, 0, 0, 0);
    float f[4] = {};
    int i[4] = {};
    ReadUniform(entry, *p, p->uniforms[4].location, f, i);
    EXPECT_EQ(i[0], 2);
    p->SetUniform("i1", -2.9f, 0, 0, 0);
    ReadUniform(entry, *p, p->uniforms[4].location, f, i);
    EXPECT_EQ(i[0], -2);
    // A name the program does not hold and a type outside the table send nothing.
    p->SetUniform("nothing", 7, 7, 7, 7);
    p->uniforms[0].uniformType = 3;
    // The stored type is changed to one the dispatch does not handle; f1 still reading 1.5 from
    // the first loop shows that neither call sent anything.
    p->SetUniform("f1", 9, 9, 9, 9);
    ReadUniform(entry, *p, p->uniforms[0].location, f, i);
    EXPECT_FLOAT_EQ(f[0], 1.5f);
    p->Unuse();
    EXPECT_TRUE(CheckNoGlError());
}

// Runs `body` with only one shading-language family in the entry-point table:
// a call into the other family would go through a null pointer.
template <typename Body>
void WithOnlyFamily(bool arb, Body body) {
    // Saves the global table and the capability bits so that the context is put back for later
    // tests once body returns.
    const GlEntryPoints saved = gl;
    const unsigned savedCaps = demoSystem.capabilities;
    // The force bit makes LoadExtensions select the ARB functions even where core ones exist.
    if (arb) demoSystem.capabilities |= kCapForceArbGlsl;
    ASSERT_TRUE(LoadExtensions(demoSystem));
    // Copies the freshly loaded table, so both families' pointers start as loaded and only the
    // unwanted family is cleared.
    GlEntryPoints only = gl;
    if (arb) {
        only.CreateShader = nullptr, only.ShaderSource = nullptr, only.CompileShader = nullptr;
        only.GetShaderiv = nullptr, only.GetShaderInfoLog = nullptr, only.CreateProgram = nullptr;
        only.AttachShader = nullptr, only.LinkProgram = nullptr, only.GetProgramiv = nullptr;
        only.UseProgram = nullptr, only.GetUniformLocation = nullptr;
        only.Uniform1f = nullptr, only.Uniform2f = nullptr, only.Uniform3f = nullptr;
        only.Uniform4f = nullptr, only.Uniform1i = nullptr, only.Uniform2i = nullptr;
        only.Uniform3i = nullptr, only.Uniform4i = nullptr;
        only.GetUniformfv = nullptr, only.GetUniformiv = nullptr;
    } else {
        only.CreateShaderObjectARB = nullptr, only.ShaderSourceARB = nullptr;
        only.CompileShaderARB = nullptr, only.GetObjectParameterivARB = nullptr;
        only.GetInfoLogARB = nullptr, only.CreateProgramObjectARB = nullptr;
        only.AttachObjectARB = nullptr, only.LinkProgramARB = nullptr;
        only.UseProgramObjectARB = nullptr, only.GetUniformLocationARB = nullptr;
        only.Uniform1fARB = nullptr, only.Uniform2fARB = nullptr, only.Uniform3fARB = nullptr;
        only.Uniform4fARB = nullptr, only.Uniform1iARB = nullptr, only.Uniform2iARB = nullptr;
        only.Uniform3iARB = nullptr, only.Uniform4iARB = nullptr;
    }
    // Installs the trimmed table globally, where the library takes its calls from; body also
    // receives it so that ReadUniform picks the same family.
    gl = only;
    body(only);
    // A failing assertion inside body returns only from body, so these restores still run.
    gl = saved;
    demoSystem.capabilities = savedCaps;
}

TEST_F(ShaderLibraryTest, CoreFamilyDispatchesEveryUniformType) {
    WithOnlyFamily(false, [](const GlEntryPoints& entry) {
        // useArbShaders is set by LoadExtensions and copied into the trimmed table.
        EXPECT_FALSE(gl.useArbShaders);
        CheckUniformDispatch(entry, kCoreShaderPath);
    });
}

TEST_F(ShaderLibraryTest, ForcedArbFamilyCarriesEveryCall) {
    WithOnlyFamily(true, [](const GlEntryPoints& entry) {
        EXPECT_TRUE(gl.useArbShaders);
        CheckUniformDispatch(entry, kArbShaderPath);

        ShaderLibrary lib;
        ASSERT_TRUE(lib.AddShader("VS", kVertexShader, kPassVs));
        ASSERT_TRUE(lib.AddShader("FS", kFragmentShader, kGreenFs));
        ASSERT_TRUE(lib.LinkProgram("GREEN", "VS", "FS"));
        glDisable(GL_DEPTH_TEST);
        lib.EnableProgram("GREEN");
        DrawFullQuad();
        lib.DisableProgram("GREEN");
        // The quad's pixels stay in the framebuffer after the program is disabled, so reading them
        // afterwards still shows the ARB program's green.
        EXPECT_EQ(ReadPixelRgba(3, 3), (std::array<uint8_t, 4>{0, 255, 0, 255}));

        testing::internal::CaptureStderr();
        // The compile-failure report is printed on the ARB path as well.
        EXPECT_FALSE(lib.AddShader("BAD", kVertexShader, "void main(){ nope }"));
        EXPECT_NE(testing::internal::GetCapturedStderr().find("Shader compile error"),
                  std::string::npos);
    });
}

}  // namespace
