#pragma once
#include <functional>

#include "app/demo_system.h"

// Renders one frame of the show and places it in the output; false once it is over
// (the clock reached the show's end or the current position has no part).
bool RenderFrame(DemoSystem& demo);

// Called after each frame is rendered and before it is shown; false ends the show
// after this frame.
using FrameObserver = std::function<bool(const DemoSystem&)>;

// Takes window messages without waiting and renders whenever none is pending, until
// the show ends, Escape has been pressed or the window is closed. Returns the exit code.
int RunFrameLoop(DemoSystem& demo, const FrameObserver& afterRender);
