/*
 * Switches GL into sprite state when a scope object is made, and puts the listed state back when
 * it is destroyed.
 */
#include "render/sprite_state.h"

#include "resources/texture_manager.h"

ScopedSpriteState::ScopedSpriteState(const TextureManager& textures, const char* texture,
                                     LightingAfter lighting, std::optional<BlendFactors> blend)
    : lighting_(lighting), blended_(blend.has_value()) {
    if (blend) {
        glEnable(GL_BLEND);
        glBlendFunc(blend->source, blend->destination);
    }
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDepthMask(GL_FALSE);
    // The identity goes into whichever matrix mode is current; the previous matrix is not saved.
    glLoadIdentity();
    textures.BindTexture(texture);
}

ScopedSpriteState::~ScopedSpriteState() {
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    if (lighting_ == LightingAfter::On) glEnable(GL_LIGHTING);
    if (blended_) glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}
