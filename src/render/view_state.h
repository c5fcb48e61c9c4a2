#pragma once

// The window's viewport and the perspective projection, kept so that a part can
// return to them after drawing into the offscreen area.
struct ViewState {
    float fov = 0.0f;  // vertical field of view in degrees
    float width = 0.0f;
    float height = 0.0f;
    float nearPlane = 0.0f;
    float farPlane = 0.0f;

    void SetViewport(int w, int h);
    // The aspect passed on is -width / height: the picture is mirrored horizontally,
    // and the scenes are authored for that mirrored view.
    void SetPerspective(float fovDegrees, float w, float h, float nearZ, float farZ);
    void RestoreView();
};
