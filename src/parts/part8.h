#pragma once
// The title: over a single backdrop picture scene 8 plays once, a glowing dollar
// sign rises and swings like a pendulum, two spinning lens flares flash, and 100
// paint dots are sprayed along a wavy path, each weighted by the alpha that the
// title "PLASTIKGANGSTER" left in the frame buffer.
#include <vector>

#include "parts/part_context.h"
#include "scene3ds/vector.h"
#include "timeline/npart.h"

inline constexpr int kTitleSprayPoints = 100;

class CPart8 : public nPart {
public:
    explicit CPart8(PartContext& context) : ctx(context) {}

    // Builds the spray path.
    void Init() override;
    void Frame(int time, float step, int subIndex) override;

    // The dollar sign, from 181000; a step of 0 draws it where it stands.
    void DrawExtra(int time, float step, int subIndex);
    // Backdrop, title alpha and spray.
    void Draw(int time, float step, int subIndex);

    // Lets the dollar rise to y = 0, then swings it.
    void AdvanceDollar(float step);
    // Spins a flare toward `target` and takes its brightness from the angle.
    void AdvanceFlare(float target, float step);

    // Animation state, kept for the whole run and never reset.
    nVector backdropPosition = {0.1f, 0.0f, -1.0f};
    float backdropScale = 0.9f;
    std::vector<nVector> sprayPoints;
    float sprayAngle = 1.570796f;
    float sprayHeight = 0.15f;
    float sprayCount = 0.0f;
    nVector titlePosition = {0.4f, 0.0f, -1.1f};
    nColor titleColor = {1.0f, 1.0f, 1.0f};
    nVector dollarPosition = {-0.43f, -1.06f, -1.1f};
    float dollarPhase = 0.0f;
    float flareAngle = 0.0f;
    nColor flareColor = {0.0f, 0.0f, 0.0f};
    nVector flarePositions[2] = {{-0.46f, 0.24f, -1.1f}, {-0.43f, 0.08f, -1.1f}};
    float overlayColor[4] = {0.75f, 0.75f, 0.75f, 0.75f};
    bool started = false;

private:
    void DrawGlowSource(int time, int subIndex);
    void DrawTitleAndSpray(float step);
    void DrawFlare(const nVector& position);

    PartContext& ctx;
};
