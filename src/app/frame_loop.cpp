#include "app/frame_loop.h"

#include <GL/gl.h>

#include "platform/events.h"
#include "platform/key_state.h"

bool RenderFrame(DemoSystem& demo) {
    demo.output.BeginFrame(demo.view);
    if (demo.sequencer.RunFrame() == -1) return false;
    demo.output.Compose();
    if (demo.sequencer.Time() >= kShowEndTime) return false;
    glFlush();
    return true;
}

int RunFrameLoop(DemoSystem& demo, const FrameObserver& afterRender) {
    for (;;) {
        const WindowMessage message = TakeMessage();
        if (message == WindowMessage::Quit) return 0;
        if (message == WindowMessage::Other) continue;
        const bool goOn = RenderFrame(demo);
        const bool observerGoesOn = !afterRender || afterRender(demo);
        // Escape is looked at after the frame is drawn, before it is shown.
        if (!goOn || !observerGoesOn || KeyState[kVirtualKeyEscape]) return 0;
        demo.output.Show();
    }
}
