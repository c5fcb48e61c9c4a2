#pragma once
// The GL state flat sprites and particles are drawn in, held for one scope.
#include <GL/gl.h>

#include <optional>

class TextureManager;

// The blend factors of a sprite scope that switches blending on.
struct BlendFactors {
    GLenum source;
    GLenum destination;
};

// Whether lighting comes back on when a sprite scope ends. Some passes after a
// sprite draw unlit without switching lighting off themselves, so the scope
// leaves it as the code around it expects.
enum class LightingAfter { Off, On };

// For its lifetime: no culling, no depth test, no lighting, no depth writes, the
// identity on the current matrix and `texture` bound (nothing when the name is
// unknown); with `blend`, blending on through those factors, else blending as it
// was. When the scope ends, culling, the depth test and depth writes come back on,
// lighting as asked, and blending goes off if the scope switched it on.
class ScopedSpriteState {
public:
    ScopedSpriteState(const TextureManager& textures, const char* texture, LightingAfter lighting,
                      std::optional<BlendFactors> blend = std::nullopt);
    ~ScopedSpriteState();
    ScopedSpriteState(const ScopedSpriteState&) = delete;
    ScopedSpriteState& operator=(const ScopedSpriteState&) = delete;

private:
    LightingAfter lighting_;
    bool blended_;
};
