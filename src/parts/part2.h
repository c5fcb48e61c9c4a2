#pragma once
// The logo collage: a wobbling backdrop that later zooms and pans in steps and
// becomes the cross-fading slideshow, flowers, the logo with its subtitle, the
// "PRESENT" caption, four picture cut-outs, a caption text, and from 41 s the
// animated scene 3 with a glow, a photographed mouth on one of its planes and a
// burst of rising petals.
#include <array>
#include <vector>

#include "parts/part_context.h"
#include "parts/particle.h"
#include "scene3ds/scene.h"
#include "timeline/npart.h"

inline constexpr int kPetalCount = 20;

class CPart2 : public nPart {
public:
    explicit CPart2(PartContext& context) : ctx(context) {}

    // Picture positions and colours, scene 3 with "Ebene01" and camera 0 (any of
    // them may be missing), and the petals from the C generator seeded once here.
    void Init() override;
    void Release() override;
    void Frame(int time, float step, int subIndex) override;

    // The mouth plane, drawn by the part itself in [45000, 62000].
    void DrawExtra(int time, float step, int subIndex);
    // The 2D collage.
    void Draw(int time, float step, int flag);

    // Animation state, kept for the whole run and never reset.
    nVector backdropPosition = {-2.7f, -0.8f, -1.1f};
    float backdropScale = 3.0f;
    float wobblePhase = 0.0f;
    float flowerDrop = 0.0f;
    nColor white = {1.0f, 1.0f, 1.0f};
    nVector logoPosition = {-1.8f, 0.25f, -1.1f};
    nColor logoColor;
    nVector subtitlePosition = {0.12f, 0.075f, -1.1f};
    float subtitleLevel = 0.0f;
    nColor subtitleColor;
    nVector captionPosition = {-0.1f, 0.0f, -1.1f};
    float captionLevel = 0.0f;
    nColor captionColor;
    std::array<nVector, 4> picturePositions;
    std::array<float, 4> pictureAlphas{};
    std::array<nColor, 4> pictureColors{};
    nVector textPosition = {0.5f, 0.15f, -1.1f};
    float textLevel = 0.0f;
    nColor textColor;
    bool slideshowSwitched = false;
    nScene* mouthScene = nullptr;
    nObject* mouthObject = nullptr;
    nCamera* mouthCamera = nullptr;
    std::vector<nParticle> petals;

private:
    void DrawGlowSource();
    void MoveBackdrop(int time, float step);
    nVector BackdropDrawPosition(int time, float step);
    void DrawLogoAndCaptions(int time, float step);
    void DrawPictures(int time, float step);
    void DrawTextCaption(int time, float step);
    void DrawFlowersAndGrain();
    void DrawPetals(float step);
    void SubtractGrain();

    PartContext& ctx;
};

// The mouth picture shown at `time`; null outside [45000, 62000].
const char* MouthPictureAt(int time);
