#pragma once
// The Power-Omi section: scene 5 with her two photo planes over the backdrop
// slideshow, a hairpiece whose glow pulses on the beat, a caption flashing on
// marked beats, the backdrop switching to thresholded drawing on other marked
// beats, then a swarm of hearts spiralling in and a caption strip rippling
// column by column.
#include <array>
#include <vector>

#include "parts/part_context.h"
#include "parts/particle.h"
#include "scene3ds/scene.h"
#include "timeline/npart.h"

inline constexpr int kHeartCount = 20;
inline constexpr int kStripColumns = 30;

// Beat modes: a caption flash, a toggle of the thresholded drawing; any other
// value is a plain beat.
inline constexpr int kBeatCaption = 2;
inline constexpr int kBeatThreshold = 1;

struct nBeat {
    int time;
    int mode;
};

inline constexpr int kBeatCount = 55;
// A beat fires this long after its table time.
inline constexpr int kBeatDelay = 180;
extern const std::array<nBeat, kBeatCount> kPowerOmiBeats;

class CPart4 : public nPart {
public:
    explicit CPart4(PartContext& context) : ctx(context) {}

    // Scene 5 with "Ebene01", "Ebene02", "Toupet" and camera 0 (any may be
    // missing: what needs it is skipped), "THRESHOLD_PROG", the C generator seeded
    // from the time, the hearts and the strip.
    void Init() override;
    void Release() override;
    void Frame(int time, float step, int subIndex) override;

    // The photo planes; flag 1 draws only the second one.
    void DrawExtra(int time, float step, int flag);
    // Backdrop, beat events, caption and strip.
    void Draw(int time, float step, int subIndex);

    // Decays the caption and glow levels and fires at most one due beat; nothing
    // once the table is used up.
    void UpdateBeats(int time, float step);
    // Lights and ripples the strip's columns in [90000, 93000], darkens them in
    // [93000, 94000].
    void UpdateStrip(int time, float step);
    // Moves the hearts toward the centre and rebirths dead ones before 94000;
    // draws the living ones.
    void UpdateAndDrawHearts(int time, float step);

    // Animation state, kept for the whole run and never reset.
    float backdropScale = 3.0f;
    nVector backdropPosition = {-0.1f, 0.4f, -1.0f};
    float threshold = 0.3f;
    bool thresholdMode = false;
    int beatIndex = 7;
    float textLevel = 0.0f;
    float beatLevel = 0.55f;
    nVector captionPosition = {-0.1f, 0.25f, -1.1f};
    nColor captionColor;
    float litColumns = 0.0f;
    float rippledColumns = 0.0f;
    nVector stripPosition = {0.25f, 0.25f, -1.1f};
    bool started = false;
    nScene* scene = nullptr;
    nObject* photoPlane = nullptr;   // "Ebene01"
    nObject* lickerPlane = nullptr;  // "Ebene02"
    nObject* hairpiece = nullptr;    // "Toupet"
    nCamera* camera = nullptr;
    nProgram* thresholdProgram = nullptr;
    std::vector<nParticle> hearts;

    // The strip: per column a top and a bottom point with their texture
    // coordinates, an angle and a brightness.
    std::array<nVector, 2 * kStripColumns> stripPoints;
    std::array<std::array<float, 2>, 2 * kStripColumns> stripTexCoords{};
    std::array<float, kStripColumns> columnAngles{};
    std::array<float, kStripColumns> columnBrightness{};

private:
    void DrawGlowSources(int time);
    void ApplyBeat(int mode);
    void MoveBackdrop(int time, float step);
    void DrawBackdrop();
    void DrawCaption();
    void DrawStrip();
    void DrawHairpiece();
    void DrawPlane(const nObject* plane, const char* texture, bool withThreshold);

    PartContext& ctx;
};
