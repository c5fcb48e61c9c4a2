/*
 * Takes at most one pending event per call and maps it to a window message. The stop signal is
 * checked before the queue, so a signal wins even when events are waiting.
 */
#include "platform/events.h"

#include <SDL2/SDL.h>

#include "platform/stop_signals.h"

WindowMessage TakeMessage() {
    // A stop signal closes the window as a close request does.
    if (StopSignal() != 0) return WindowMessage::Quit;
    SDL_Event event;
    if (SDL_PollEvent(&event) == 0) return WindowMessage::None;
    switch (event.type) {
        case SDL_QUIT:
            return WindowMessage::Quit;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) return WindowMessage::Quit;
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_ESCAPE) return WindowMessage::Escape;
            break;
        default:
            break;
    }
    return WindowMessage::Other;
}
