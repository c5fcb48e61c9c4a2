#pragma once
#include <optional>

#include "render/picture_placement.h"

// The show's perspective: its vertical field of view in degrees and its depth range.
inline constexpr float kShowFieldOfView = 76.36f;
inline constexpr float kShowNearPlane = 1.0f;
inline constexpr float kShowFarPlane = 10000.0f;

// The window's viewport and the perspective projection, kept so that a part can
// return to them after drawing into the offscreen area.
struct ViewState {
    float fov = 0.0f;  // vertical field of view in degrees
    float width = 0.0f;
    float height = 0.0f;
    float nearPlane = 0.0f;
    float farPlane = 0.0f;
    // While set, passes over the picture are clipped to the rows the letterbox bars
    // leave visible; passes into the offscreen area are not.
    std::optional<PixelRect> band;

    // With a band, also ends the clipping: the parts call it for the offscreen area.
    void SetViewport(int w, int h);
    // The aspect passed on is -width / height: the picture is mirrored horizontally,
    // and the scenes are authored for that mirrored view.
    void SetPerspective(float fovDegrees, float w, float h, float nearZ, float farZ);
    // Back to the picture's viewport and projection, clipped to the band when set.
    void RestoreView();
    // Clips what follows to the band, when set.
    void ClipToBand() const;
};
