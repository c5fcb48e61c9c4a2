#pragma once
// The pullover-pig section: scene 1 in front of the backdrop slideshow with a
// warm glow; on five beats the scene jumps to fast playback and slows down
// again while the caption "PULLOVERSCHWEIN" flashes up and zooms out.
#include <array>

#include "parts/part_context.h"
#include "scene3ds/scene.h"
#include "timeline/npart.h"

inline constexpr int kPulseBeatCount = 6;
inline constexpr std::array<int, kPulseBeatCount> kPulseBeatTimes = {97840,  100200, 102550,
                                                                     104890, 107250, 109600};
inline constexpr std::array<int, kPulseBeatCount> kPulseBeatFlags = {1, 1, 1, 1, 1, 1};

class CPart5 : public nPart {
public:
    explicit CPart5(PartContext& context) : ctx(context) {}

    void Frame(int time, float step, int subIndex) override;

    // Scene 1 advanced by step / playback divisor (looping) and rendered through
    // camera 0; nothing when the scene is missing.
    void DrawExtra(int time, float step, int subIndex);
    // The caption.
    void Draw(int time, float step, int subIndex);

    // Consumes at most one passed beat time; a beat whose flag is set speeds the
    // scene up and restarts the caption. The sixth time lies past the flags and
    // starts nothing.
    void UpdateBeat(int time);

    // Animation state, kept for the whole run and never reset.
    float playbackDivisor = 1.25f;
    int beatPosition = 0;
    float captionLevel = 0.0f;
    float captionScale = 1.0f;
    nVector captionPosition = {0.0f, 0.2f, -1.1f};
    nColor captionColor;
    nVector backdropPosition = {1.2f, 0.05f, -1.0f};
    float backdropScale = 1.8f;
    float overlayColor[4] = {0.75f, 0.65f, 0.56f, 0.75f};

private:
    PartContext& ctx;
};
