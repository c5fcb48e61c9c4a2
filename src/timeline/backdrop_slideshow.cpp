/*
 * Plays a looping cross-fade over a range of slides; each slide maps to a key through a fixed
 * table, and each key maps to a texture name. Setup fills both tables and starts on slides 0 to 4.
 * Advance runs the fade and the hold each frame and steps to the next slide; DrawAt blends the
 * current and following pictures by fade. SetRange only stages a range, which Advance or Restart
 * then applies.
 */
#include "timeline/backdrop_slideshow.h"

#include <GL/gl.h>

#include "render/screen_helpers.h"
#include "render/sprites.h"

namespace {

constexpr const char* kPictureNames[] = {
    "BK_BACK_1", "BK_BACK_2", "BK_BACK_3",  "BK_BACK_4",  "BK_BACK_5", "PK_BACK_1",
    "PK_BACK_2", "PK_BACK_3", "PK_BACK_4",  "PK_BACK_5",  "PK_BACK_6", "PK_BACK_7",
    "PK_BACK_8", "PK_BACK_9", "PK_BACK_10", "PK_BACK_11", "SR_BACK_1", "SR_BACK_2",
    "SR_BACK_3", "A_BACK_1",  "A_BACK_2",   "A_BACK_3",   "A_BACK_4",  "PG_BACK_1"};

// Slides 0-15 show pictures 0-15, slide 16 repeats PK_BACK_1, 17-25 show 15-23.
constexpr std::array<int, kSlideCount> kSlideKeys = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 5, 15, 16, 17, 18, 19, 20, 21, 22, 23};

// Half extents passed to DrawSprite, so a slide is twice as wide as it is high.
constexpr float kSlideHalfWidth = 1.3f;
constexpr float kSlideHalfHeight = 0.65f;

}  // namespace

BackdropSlideshow backdropSlideshow;

void BackdropSlideshow::Setup() {
    current = 0;
    fade = 1.0f;
    hold = 0.0f;
    fadeDone = false;
    pending = false;
    sequence = kSlideKeys;
    names.clear();
    // Keys are the indices of kPictureNames, 0 to 23, which are the values kSlideKeys refers to.
    for (int key = 0; key < int(std::size(kPictureNames)); ++key) names[key] = kPictureNames[key];
    first = 0;
    last = 4;
    SetTiming(25.0f, 3.0f);
    active = true;
    pending = false;
}

void BackdropSlideshow::SetTiming(float divisor, float length) {
    stepDivisor = divisor;
    holdLength = length;
}

void BackdropSlideshow::SetRange(int firstSlide, int lastSlide) {
    pendingFirst = firstSlide;
    pendingLast = lastSlide;
    pending = true;
}

void BackdropSlideshow::Restart() {
    // Applies the staged range at once; without an earlier SetRange the staged values are their
    // defaults, 0 and 0.
    first = pendingFirst;
    last = pendingLast;
    current = pendingFirst;
    fade = 1.0f;
    hold = 0.0f;
    fadeDone = false;
    pending = false;
    active = true;
}

void BackdropSlideshow::Advance(float step) {
    if (!active) return;
    if (!fadeDone) {
        // The fade and the hold move at rates of the same size, step / stepDivisor, so the fade
        // runs during the first part of each hold.
        Approach(&fade, 0.0f, -step / stepDivisor);
        if (fade <= 0.0001f) fadeDone = true;
    }
    Approach(&hold, holdLength, step / stepDivisor);
    if (hold < holdLength - 0.0001f) return;

    hold = 0.0f;
    fade = 1.0f;
    current = current + 1;
    fadeDone = false;
    // A staged range replaces the loop at this change and also stops the show until Restart.
    if (pending) {
        first = pendingFirst;
        last = pendingLast;
        current = pendingFirst;
        pending = false;
        // Frozen on the new range's first slide until Restart.
        active = false;
    }
    // Wraps at the range end: with first 0 and last 4, slide 4 moves on to slide 0.
    if (current > last) current = first;
}

const char* BackdropSlideshow::PictureOf(int slide) const {
    if (slide < 0 || slide >= kSlideCount) return nullptr;
    auto it = names.find(sequence[slide]);
    return it == names.end() ? nullptr : it->second;
}

int BackdropSlideshow::FollowingSlide() const { return current == last ? first : current + 1; }

void BackdropSlideshow::DrawAt(const TextureManager& textures, float x, float y, float z, float,
                               float scale) const {
    const nVector pos = {x, y, z, 1.0f};
    glDisable(GL_BLEND);
    if (const char* picture = PictureOf(current))
        DrawSprite(textures, pos, fade, fade, fade, fade, 0.0f, kSlideHalfWidth, kSlideHalfHeight,
                   scale, scale, kStandardSpriteTexCoords, picture);
    glEnable(GL_BLEND);
    // The following picture is added on top at 1 - fade, so the two weights always sum to 1; at
    // fade 0.25 the current picture shows at 0.25 and the next at 0.75.
    glBlendFunc(GL_ONE, GL_ONE);
    const float next = 1.0f - fade;
    if (const char* picture = PictureOf(FollowingSlide()))
        DrawSprite(textures, pos, next, next, next, next, 0.0f, kSlideHalfWidth, kSlideHalfHeight,
                   scale, scale, kStandardSpriteTexCoords, picture);
    glDisable(GL_BLEND);
}
