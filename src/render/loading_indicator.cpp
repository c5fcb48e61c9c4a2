/*
 * Draws the loading disk with a GLU quadric, one step per call.
 */
#include "render/loading_indicator.h"

#include <algorithm>

LoadingIndicator loadingIndicator;

void LoadingIndicator::Init(int total, PresentFunction present) {
    Free();
    present_ = present;
    quadric_ = gluNewQuadric();
    total_ = total;
    done_ = 0;
}

void LoadingIndicator::Step() {
    // Example: total 8, done 3 gives 3 * 360 / 8 = 135 degrees.
    done_ = std::min(done_ + 1, total_);
    if (!quadric_) return;
    // Whole degrees, truncated; a non-positive total shows nothing rather than dividing by 0.
    const int sweep = total_ > 0 ? done_ * 360 / total_ : 0;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -1.5f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3f(1.0f, 1.0f, 1.0f);
    gluQuadricDrawStyle(quadric_, GLU_SILHOUETTE);
    // The sweep starts at GLU's 90-degree angle.
    gluPartialDisk(quadric_, 0.0, 0.2, 100, 2, 90.0, sweep);
    present_();
}

void LoadingIndicator::Free() {
    if (quadric_) gluDeleteQuadric(quadric_);
    quadric_ = nullptr;
}
