#include "app/frame_loop.h"

#include <GL/gl.h>

#include "platform/events.h"

bool RenderFrame(DemoSystem& demo) {
    demo.output.BeginFrame(demo.view);
    if (demo.sequencer.RunFrame() == -1) return false;
    demo.output.Compose();
    if (demo.sequencer.Time() >= kShowEndTime) return false;
    glFlush();
    return true;
}

int RunFrameLoop(DemoSystem& demo, const FrameObserver& afterRender) {
    // Once pressed, Escape stays pressed; it is looked at after the next frame is
    // drawn, before that frame is shown.
    bool escapePressed = false;
    for (;;) {
        const WindowMessage message = TakeMessage();
        if (message == WindowMessage::Quit) return 0;
        if (message == WindowMessage::Escape) escapePressed = true;
        if (message != WindowMessage::None) continue;
        const bool goOn = RenderFrame(demo);
        const bool observerGoesOn = !afterRender || afterRender(demo);
        if (!goOn || !observerGoesOn || escapePressed) return 0;
        demo.output.Show();
    }
}
