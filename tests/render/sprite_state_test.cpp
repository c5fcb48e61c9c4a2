/*
 * Tests ScopedSpriteState by putting GL into the opposite of sprite state, then checking it both
 * inside and after the scope. While the object is alive, culling, depth test, depth writes and
 * lighting are off, the model-view matrix is identity, and the named texture is bound and enabled;
 * when factors are given, blending is on with those factors. After destruction, culling, depth
 * test and depth writes are back on, lighting follows LightingAfter, and blending is turned off
 * only if the scope was the one that switched it on.
 */
#include "render/sprite_state.h"

#include <gtest/gtest.h>

#include <optional>

#include "render_fixtures.h"
#include "support/gl_test_context.h"

namespace {

class SpriteStateTest : public GlTest {
protected:
    // The state a scene pass leaves: everything a sprite scope changes switched the
    // other way, a moved model-view matrix and another texture bound.
    void EnterScenePassState(bool blending) {
        glEnable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_LIGHTING);
        glDepthMask(GL_TRUE);
        if (blending) {
            glEnable(GL_BLEND);
        } else {
            glDisable(GL_BLEND);
        }
        // A factor pair that no case asks for, so a scope given no factors must leave exactly
        // these, as the value_or expectation checks.
        glBlendFunc(GL_ZERO, GL_SRC_COLOR);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(1.0f, 2.0f, 3.0f);
        // Dereferences the lookup, so every test must add an OTHER texture before calling this.
        glBindTexture(GL_TEXTURE_2D, textures.FindTexture("OTHER")->glId);
    }

    static bool ModelViewIsIdentity() {
        GLfloat m[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        for (int i = 0; i < 16; ++i)
            if (m[i] != (i % 5 == 0 ? 1.0f : 0.0f)) return false;
        return true;
    }

    TextureManager textures;
};

struct ScopeCase {
    const char* name;
    LightingAfter lighting;
    std::optional<BlendFactors> blend;
    bool blendingBefore;
};

const ScopeCase kScopeCases[] = {
    {"plain sprite over blending", LightingAfter::On, std::nullopt, true},
    {"plain sprite, blending off", LightingAfter::On, std::nullopt, false},
    {"additive, lit afterwards", LightingAfter::On, BlendFactors{GL_ONE, GL_ONE}, false},
    {"alpha blended, unlit afterwards", LightingAfter::Off,
     BlendFactors{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}, true},
    {"no blending asked, unlit afterwards", LightingAfter::Off, std::nullopt, false},
};

TEST_F(SpriteStateTest, SetsTheSpriteStateAndRestoresWhatTheScopeAskedFor) {
    AddFilledTexture(textures, "SPRITE", 2, 2, {255, 255, 255, 255});
    AddFilledTexture(textures, "OTHER", 2, 2, {0, 0, 0, 255});
    for (const ScopeCase& c : kScopeCases) {
        SCOPED_TRACE(c.name);
        EnterScenePassState(c.blendingBefore);
        {
            // The enclosing block ends the scope, so the checks after it see what the destructor
            // restored.
            const ScopedSpriteState state(textures, "SPRITE", c.lighting, c.blend);
            EXPECT_FALSE(GlEnabled(GL_CULL_FACE));
            EXPECT_FALSE(GlEnabled(GL_DEPTH_TEST));
            EXPECT_FALSE(GlEnabled(GL_LIGHTING));
            EXPECT_EQ(GlInt(GL_DEPTH_WRITEMASK), GL_FALSE);
            EXPECT_TRUE(ModelViewIsIdentity());
            EXPECT_EQ(GlInt(GL_TEXTURE_BINDING_2D), GLint(textures.FindTexture("SPRITE")->glId));
            EXPECT_TRUE(GlEnabled(GL_TEXTURE_2D));
            EXPECT_EQ(GlEnabled(GL_BLEND), c.blend.has_value() || c.blendingBefore);
            const BlendFactors expected = c.blend.value_or(BlendFactors{GL_ZERO, GL_SRC_COLOR});
            EXPECT_EQ(GlInt(GL_BLEND_SRC), GLint(expected.source));
            EXPECT_EQ(GlInt(GL_BLEND_DST), GLint(expected.destination));
        }
        EXPECT_TRUE(GlEnabled(GL_CULL_FACE));
        EXPECT_TRUE(GlEnabled(GL_DEPTH_TEST));
        // Lighting afterwards follows the request alone, even though every case had it on before.
        EXPECT_EQ(GlEnabled(GL_LIGHTING), c.lighting == LightingAfter::On);
        EXPECT_EQ(GlInt(GL_DEPTH_WRITEMASK), GL_TRUE);
        // Blending the scope switched on goes off; blending it left alone stays as it was.
        EXPECT_EQ(GlEnabled(GL_BLEND), !c.blend && c.blendingBefore);
        EXPECT_TRUE(CheckNoGlError());
    }
}

TEST_F(SpriteStateTest, AnUnknownTextureKeepsTheBoundOne) {
    AddFilledTexture(textures, "OTHER", 2, 2, {0, 0, 0, 255});
    EnterScenePassState(false);
    // An unknown name leaves the binding untouched, while the rest of the sprite state is still
    // applied.
    const ScopedSpriteState state(textures, "NO_SUCH_TEXTURE", LightingAfter::On);
    EXPECT_EQ(GlInt(GL_TEXTURE_BINDING_2D), GLint(textures.FindTexture("OTHER")->glId));
    EXPECT_FALSE(GlEnabled(GL_DEPTH_TEST));
}

}  // namespace
