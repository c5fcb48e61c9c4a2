#pragma once
#include <GL/glu.h>

#include "platform/render_window.h"

// The growing disk shown while the show loads: a white outline of a partial disk whose
// sweep is the share of steps done, drawn and presented at every step.
class LoadingIndicator {
public:
    LoadingIndicator() = default;
    LoadingIndicator(const LoadingIndicator&) = delete;
    LoadingIndicator& operator=(const LoadingIndicator&) = delete;
    ~LoadingIndicator() { Free(); }

    // Shows the back buffer; the window's Present unless a test looks at the picture.
    using PresentFunction = void (*)();

    // Creates the quadric; `total` steps fill the disk.
    void Init(int total, PresentFunction present = Present);
    // Counts one step (never beyond the total), draws the disk through the current
    // projection and presents the back buffer.
    void Step();
    void Free();

    int Done() const { return done_; }
    int Total() const { return total_; }

private:
    GLUquadric* quadric_ = nullptr;
    PresentFunction present_ = Present;
    int total_ = 0;
    int done_ = 0;
};

// The one indicator of the show: start-up, the script and the part set-up step it.
extern LoadingIndicator loadingIndicator;
