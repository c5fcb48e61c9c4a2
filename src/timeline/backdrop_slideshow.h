#pragma once
// The cross-fading backdrop several parts show behind their scenes: a fixed
// sequence of 26 slides over 24 pictures, played in a loop over a range of
// slides, each slide held for a while and faded into the next.
#include <array>
#include <map>

class TextureManager;

inline constexpr int kSlideCount = 26;

struct BackdropSlideshow {
    std::map<int, const char*> names;         // picture key -> texture name
    std::array<int, kSlideCount> sequence{};  // slide -> picture key
    float stepDivisor = 25.0f;
    float holdLength = 3.0f;
    int current = 0;
    int first = 0;
    int last = 4;
    int pendingFirst = 0;
    int pendingLast = 0;
    bool fadeDone = false;
    float fade = 1.0f;  // weight of the current slide against the next, 1 -> 0
    float hold = 0.0f;  // progress of the current slide, 0 -> holdLength
    bool pending = false;
    bool active = false;

    void Setup();
    void SetTiming(float stepDivisor, float holdLength);
    // 0 <= first <= last <= 25; takes effect at the next slide change or Restart.
    void SetRange(int first, int last);
    void Restart();
    // At most one slide change per call.
    void Advance(float step);
    // The current and the following picture as two sprites, added together.
    // `w` has no effect.
    void DrawAt(const TextureManager& textures, float x, float y, float z, float w,
                float scale) const;

    // Texture name of a slide; null for slides outside the sequence.
    const char* PictureOf(int slide) const;
    // The slide drawn over the current one: the range wraps at `last`.
    int FollowingSlide() const;
};

// The show's one slideshow, shared by the parts that draw a backdrop.
extern BackdropSlideshow backdropSlideshow;
