#pragma once
// The slideshow as a full backdrop that zooms, the animated scene 4 in front of
// it with "Linie02" as an invisible depth mask, a "PLANTSCHKUH" caption, and
// film grain over every frame.
#include "parts/part_context.h"
#include "scene3ds/scene.h"
#include "timeline/npart.h"

class CPart3 : public nPart {
public:
    explicit CPart3(PartContext& context) : ctx(context) {}

    // Scene 4, its object "Linie02" and camera 0; any of them may be missing.
    void Init() override;
    void Frame(int time, float step, int subIndex) override;

    // The depth mask: "Linie02" into the depth buffer only.
    void DrawExtra(int time, float step, int flag);
    // Backdrop and caption.
    void Draw(int time, float step, int flag);

    // Animation state, kept for the whole run and never reset.
    float backdropScale = 1.1f;
    nVector backdropPosition = {-0.25f, 0.0f, -1.1f};
    float captionLevel = 0.0f;
    nVector captionPosition = {0.4f, 0.3f, -1.1f};
    nColor captionColor;
    bool firstFrame = true;
    bool rangeSwitched = false;
    bool restarted = false;
    nScene* lineScene = nullptr;
    nObject* lineObject = nullptr;
    nCamera* lineCamera = nullptr;

private:
    PartContext& ctx;
};
