#pragma once
// The greetings: a large backdrop picture travels and zooms along two keyframed
// paths the part builds itself; eight greeting sprites pinned to spots of the
// backdrop fade in one after another, pop up with a damped bounce and fade out.
// Film grain over every frame; no offscreen pass.
#include <array>

#include "parts/part_context.h"
#include "scene3ds/keyframer.h"
#include "timeline/npart.h"

// One greeting sprite. Windows hold with both ends included; a bounce pair of
// -1 means a fixed half size and no bounce.
struct nGreeting {
    const char* texture;
    int outerFrom, outerTo;
    int bounceFrom, bounceTo;
    int bouncePair;
    float offsetX, offsetY;  // on the backdrop, in units of its scale / 4.4
    int level;               // fade level shared with other greetings
    int fadeInFrom, fadeOutFrom;
};

inline constexpr int kGreetingCount = 8;
inline constexpr int kFadeLength = 750;
extern const std::array<nGreeting, kGreetingCount> kGreetings;

// Phase and amplitude of a damped bounce: h = sin(phase) * amplitude + 1.
struct nBounce {
    float phase = 4.712389f;
    float amplitude = 0.8f;
};

class CPart6 : public nPart {
public:
    explicit CPart6(PartContext& context) : ctx(context) {}

    // Builds both paths and sets the bounce pairs to their start.
    void Init() override;
    // Frees the keys of both paths.
    void Release() override;
    // Clears, draws, covers the frame with film grain.
    void Frame(int time, float step, int subIndex) override;

    // Backdrop and greetings.
    void Draw(int time, float step, int subIndex);

    // Moves the path frame on by step / 3 and evaluates the backdrop's position
    // and scale there; past the last keys the paths hold their last values.
    void AdvancePaths(float step);
    // The greeting's bounce factor this frame: its pair advances inside the
    // bounce window and is reset outside it. 1 without a bounce.
    float UpdateBounce(const nGreeting& greeting, int time, float step);
    // Fades the greeting's level in or out inside its fade windows.
    void UpdateLevel(const nGreeting& greeting, int time, float step);

    // Animation state, kept for the whole run and never reset.
    float pathFrame = 0.0f;
    nTrack positionPath;
    nTrack scalePath;
    nVector backdropPosition;
    float backdropScale = 2.1f;
    std::array<nBounce, 2> bounces;
    std::array<float, 2> levels{};

private:
    void DrawGreeting(const nGreeting& greeting, int time, float step);

    PartContext& ctx;
};
