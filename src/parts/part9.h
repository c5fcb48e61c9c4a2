#pragma once
// The closing credits: a wide picture "CREDITS_BACK" pans to the right while three
// zigzag paths of spray dots are painted onto it in three bursts; each dot darkens
// the picture where the picture's own alpha is below 1. No offscreen pass.
#include <vector>

#include "parts/part_context.h"
#include "scene3ds/vector.h"
#include "timeline/npart.h"

inline constexpr int kCreditsPathLength = 200;
inline constexpr int kCreditsPathCount = 3;
inline constexpr int kCreditsSprayPoints = kCreditsPathLength * kCreditsPathCount;

class CPart9 : public nPart {
public:
    explicit CPart9(PartContext& context) : ctx(context) {}

    // Builds the three spray paths, one after the other, into one list.
    void Init() override;
    // Clear, Draw, film grain.
    void Frame(int time, float step, int subIndex) override;

    // The picture and the dots.
    void Draw(int time, float step, int subIndex);

    // Grows the dot count in its three bursts (never past the list's end).
    void AdvanceSpray(int time, float step);
    // Lets the pan accelerate while its divisor shrinks to 300; the pan stops at 2.8.
    void AdvancePan(float step);

    // Animation state, kept for the whole run and never reset.
    std::vector<nVector> sprayPoints;
    float sprayAngle = 1.5707964f;
    float sprayHeight = 0.55f;
    float sprayCount = 0.0f;
    float panDivisor = 1200.0f;
    float pan = 0.0f;
    nVector basePosition = {-1.45f, 0.0f, -1.1f};
    float pictureScale = 1.3f;

private:
    void DrawDots() const;

    PartContext& ctx;
};
