/*
 * Sets the viewport and a perspective projection, keeping the projection's parameters so
 * RestoreView can rebuild both and then clip to the band again.
 */
#include "render/view_state.h"

#include <GL/gl.h>
#include <GL/glu.h>

void ViewState::SetViewport(int w, int h) {
    glViewport(0, 0, w, h);
    if (band) glDisable(GL_SCISSOR_TEST);
}

void ViewState::SetPerspective(float fovDegrees, float w, float h, float nearZ, float farZ) {
    fov = fovDegrees;
    width = w;
    height = h;
    nearPlane = nearZ;
    farPlane = farZ;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(fov, -width / height, nearPlane, farPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void ViewState::RestoreView() {
    // SetViewport runs first because it switches scissoring off; ClipToBand, last, switches it
    // back on.
    SetViewport(static_cast<int>(width), static_cast<int>(height));
    SetPerspective(fov, width, height, nearPlane, farPlane);
    ClipToBand();
}

void ViewState::ClipToBand() const {
    if (!band) return;
    glScissor(band->x, band->y, band->width, band->height);
    glEnable(GL_SCISSOR_TEST);
}
