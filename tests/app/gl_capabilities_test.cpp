/*
 * Tests the GL capability helpers. GLLevelFromVersion turns a version string into one level bit,
 * with 1.2 through 2.1 each doubling the value and every 3.x and 4.x capped at 32.
 * ExtensionListHas matches whole names in a space-separated list. UseArbShaders chooses between
 * ARB shader objects and core GLSL. The fixture tests then run DetectGLVersion, HasExtension and
 * LoadExtensions against the live test context. The shared gl function table is filled by
 * LoadExtensions.
 */
#include "app/gl_capabilities.h"

#include <gtest/gtest.h>

#include "platform/gl_api.h"
#include "support/gl_test_context.h"

namespace {

TEST(GLLevelFromVersion, VersionStringTable) {
    struct Case {
        const char* version;
        unsigned level;
    };
    const Case cases[] = {
        {"1.0", 0},        {"1.1.0", 0},  {"1.2", 1},
        {"1.3.1", 2},      {"1.4", 4},    {"1.5.0 NVIDIA 1.5.8", 8},
        {"2.0", 16},       {"2.1.2", 32}, {"2.2", 0},
        {"3.0", 32},       {"3.3.0", 32}, {"4.5 (Compatibility Profile) Mesa 22.3.6", 32},
        {"no version", 0}, {".5", 0},     {"", 0},
    };
    // Only the leading major.minor counts: "2.1.2" gives 32 and "3.3.0" gives 32. Strings it
    // cannot place ("1.0", "1.1", "2.2", ".5", text, empty) return the level passed in, which is 0
    // here.
    for (const Case& c : cases) EXPECT_EQ(GLLevelFromVersion(c.version, 0), c.level) << c.version;
}

TEST(GLLevelFromVersion, UnknownVersionKeepsThePreviousLevel) {
    // "1.1" has no bit of its own, so the previous level 8 is kept; a null string does the same.
    EXPECT_EQ(GLLevelFromVersion("1.1", 8), 8u);
    EXPECT_EQ(GLLevelFromVersion(nullptr, 4), 4u);
}

TEST(ExtensionListHas, WholeNamesOnly) {
    // Built with traps: GL_ARB_multitexture is only a prefix of the first name. "GL_FOOGL_FOO"
    // holds GL_FOO twice: once followed by a letter, and once preceded by one. So the search has
    // to keep going after a rejected hit and check both neighbours.
    const char* list = "GL_ARB_multitexture_extra GL_EXT_blend_minmax GL_FOOGL_FOO GL_ARB_last";
    struct Case {
        const char* name;
        bool present;
    };
    const Case cases[] = {
        {"GL_EXT_blend_minmax", true},
        {"GL_ARB_last", true},                        // at the end of the list
        {"GL_ARB_multitexture", false},               // prefix of a longer name
        {"GL_ARB", false},                            // prefix of several
        {"GL_FOO", false},                            // runs on from a rejected match
        {"GL_EXT_blend_minmax GL_FOOGL_FOO", false},  // a space is never a name
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ExtensionListHas(list, c.name), c.present) << c.name;
    EXPECT_FALSE(ExtensionListHas(nullptr, "GL_ARB_last"));
}

class GlCapabilitiesTest : public GlTest {};

TEST_F(GlCapabilitiesTest, MesaCountsAsTheTopLevel) {
    DemoSystem demo;
    // The test context's driver reports a version that maps to 32, and a level of 32 satisfies a
    // request for 8.
    DetectGLVersion(demo);
    EXPECT_TRUE(HasGLLevel(demo, 8));
    EXPECT_EQ(demo.glLevel, 32u);
}

TEST_F(GlCapabilitiesTest, HasExtensionOnTheDriversList) {
    EXPECT_TRUE(HasExtension("GL_ARB_multitexture"));
    EXPECT_TRUE(HasExtension("GL_EXT_blend_minmax"));
    EXPECT_FALSE(HasExtension("GL_ARB_multitexture GL_EXT_blend_minmax"));
    EXPECT_FALSE(HasExtension(""));
    EXPECT_FALSE(HasExtension("GL_ARB_multi"));
}

TEST_F(GlCapabilitiesTest, ShaderFamilyFollowsLevelAndForcedArb) {
    struct Case {
        unsigned level;
        unsigned capabilities;
        bool arb;
    };
    // Levels 32 and 16 use core GLSL; the forced flag switches even level 32 to ARB; level 8 falls
    // back to ARB.
    const Case cases[] = {
        {32, 0, false}, {16, 0, false}, {32, kCapForceArbGlsl, true}, {8, 0, true}};
    for (const Case& c : cases) {
        DemoSystem demo;
        demo.glLevel = c.level;
        demo.capabilities = c.capabilities;
        EXPECT_EQ(UseArbShaders(demo), c.arb) << c.level << " " << c.capabilities;
    }
}

TEST_F(GlCapabilitiesTest, ForcedArbLoadsTheShaderObjectFamily) {
    DemoSystem demo;
    DetectGLVersion(demo);
    // Set between detection and loading, because the shader family is chosen when LoadExtensions
    // runs.
    demo.capabilities |= kCapForceArbGlsl;
    ASSERT_TRUE(LoadExtensions(demo));
    EXPECT_TRUE(gl.useArbShaders);
    EXPECT_NE(gl.CreateShaderObjectARB, nullptr);
    EXPECT_NE(gl.UseProgramObjectARB, nullptr);
    EXPECT_NE(gl.GetInfoLogARB, nullptr);

    // The second load overwrites the shared gl table, so useArbShaders now reflects the unforced
    // context.
    DemoSystem core;
    DetectGLVersion(core);
    ASSERT_TRUE(LoadExtensions(core));
    EXPECT_FALSE(gl.useArbShaders);
    EXPECT_NE(gl.CreateProgram, nullptr);
    EXPECT_NE(gl.VertexAttribPointer, nullptr);
    EXPECT_NE(core.capabilities & kCapMultitexture, 0u);
    EXPECT_GE(core.maxTextureUnits, 4);
}

}  // namespace
