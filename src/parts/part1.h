#pragma once
// The opening: a disco ball with a scrolling mirror texture and a soft glow over
// a light-blue sky, two count-in words, spotlight beams, a record plate rising
// into view, the animated scene 0, a two-piece title sliding in and a spinning star.
#include "parts/part_context.h"
#include "scene3ds/scene.h"
#include "timeline/npart.h"

class CPart1 : public nPart {
public:
    explicit CPart1(PartContext& context) : ctx(context) {}

    // Looks up scene 2 and its ball "Kugel01"; either may be missing, and then
    // the ball is not drawn.
    void Init() override;
    void Frame(int time, float step, int subIndex) override;

    // The overlay layer: flag 1 for the offscreen glow pass, 0 on screen.
    void Draw(int time, float step, int flag);

    // Animation state, kept for the whole run and never reset.
    nScene* ballScene = nullptr;
    nObject* ballObject = nullptr;
    float ballScroll = 0.0f;
    int wordCycle = 0;
    float wordAScale = 1.0f;
    float wordABrightness = 0.75f;
    float wordBScale = 1.0f;
    float wordBBrightness = 0.75f;
    float plateLift = 0.5f;
    float titleLeftOffset = -1.5f;
    float titleRightOffset = 1.5f;
    float titleBrightness = 1.0f;
    float starScale = 1.0f;
    float starAngle = 0.0f;
    float starAlpha = 1.0f;
    nVector starPosition = {0.0f, 0.0f, -1.0f};
    nColor starColor = {1.0f, 1.0f, 1.0f};

private:
    void DrawDiscoBall(float step);
    void DrawRecordPlate(int time, float step);
    void DrawCountInWords(int time, float step);
    void DrawTitle(int time, float step, int flag);
    void DrawStar(float step);
    void DrawSpotlights();

    PartContext& ctx;
};
