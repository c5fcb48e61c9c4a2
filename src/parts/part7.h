#pragma once
// The bottle section: over a backdrop slideshow that shakes once and later zooms far
// in, the bottle "Linie01" of scene 6 flies apart triangle by triangle, a two-line
// caption cross-fades, a picture flips through five images in ping-pong order with a
// rising "ONEUP" badge at every flip, then the animated scene 7 with a glowing
// photo plane, a second caption and a figure that pops in, pulses and slides away.
#include <array>
#include <vector>

#include "parts/part_context.h"
#include "scene3ds/scene.h"
#include "timeline/npart.h"

// One triangle of the bottle on its way out.
struct nShard {
    nVector direction;
    float speed = 0.0f;
    float spin = 0.0f;
    float progress = 0.0f;
};

inline constexpr int kFlipPictureCount = 5;

class CPart7 : public nPart {
public:
    explicit CPart7(PartContext& context) : ctx(context) {}

    // Looks up scene 7's "Ebene01" and camera 0 and scene 6's "Linie01" and camera 0
    // (any may be missing: what needs it is skipped) and gives every face of the
    // bottle a shard, drawing from the C generator without seeding it.
    void Init() override;
    void Release() override;
    void Frame(int time, float step, int subIndex) override;

    // The hair plane (from 170000); with flag 1 also the shards, which move on
    // only in those calls.
    void DrawExtra(int time, float step, int flag);
    // Backdrop, captions, pictures, badge and figure.
    void Draw(int time, float step, int subIndex);

    // Moves the picture timer on; at each flip steps the index (reversing at 0 and
    // 4) and resets the badge. True when it flipped.
    bool AdvancePicture(float step);

    // Animation state, kept for the whole run and never reset.
    float backdropScale = 1.1f;
    nVector backdropPosition = {0.25f, 0.0f, -1.0f};
    float captionLevel = 0.0f;
    nVector captionPosition = {0.0f, 0.3f, -1.1f};
    float pictureTimer = 0.0f;
    int pictureIndex = 0;
    int pictureDirection = 1;
    nVector picturePosition = {0.0f, -0.2f, -1.1f};
    float badgeLevel = 1.0f;
    float badgeHeight = -0.1f;
    float secondCaptionLevel = 0.0f;
    nVector secondCaptionPosition = {-0.5f, 0.3f, -1.1f};
    nVector figurePosition = {-1.65f, -0.2f, -1.1f};
    float figurePulseAngle = 0.0f;
    float figureTilt = 0.0f;
    bool started = false;
    std::array<const char*, kFlipPictureCount> pictureNames = {
        "ACTIMEL2_1", "ACTIMEL3_1", "ACTIMEL4_1", "ACTIMEL5_1", "ACTIMEL6_1"};
    nObject* hairPlane = nullptr;
    nCamera* hairCamera = nullptr;
    nObject* bottle = nullptr;
    nCamera* bottleCamera = nullptr;
    std::vector<nShard> shards;

private:
    void AdvanceBackdrop(int time, float step);
    void DrawBackdrop(int time, float step);
    void DrawCaptionAndPictures(int time, float step);
    void DrawSecondCaption(int time, float step);
    void DrawFigure(int time, float step);
    void DrawHairPlane();
    void DrawShards(int time, float step);

    PartContext& ctx;
};
