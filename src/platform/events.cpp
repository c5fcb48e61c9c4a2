#include "platform/events.h"

#include <SDL2/SDL.h>

#include "platform/key_state.h"
#include "platform/stop_signals.h"

namespace {

// Windows virtual-key code of an SDL key, or -1 for keys the show never names.
int VirtualKeyCode(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return 0x70 + (key - SDLK_F1);
    switch (key) {
        case SDLK_BACKSPACE:
            return 0x08;
        case SDLK_TAB:
            return 0x09;
        case SDLK_RETURN:
            return 0x0D;
        case SDLK_ESCAPE:
            return kVirtualKeyEscape;
        case SDLK_SPACE:
            return 0x20;
        case SDLK_LEFT:
            return 0x25;
        case SDLK_UP:
            return 0x26;
        case SDLK_RIGHT:
            return 0x27;
        case SDLK_DOWN:
            return 0x28;
        default:
            return -1;
    }
}

}  // namespace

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
        case SDL_KEYDOWN: {
            const int code = VirtualKeyCode(event.key.keysym.sym);
            if (code >= 0) KeyState[code] = true;
            break;
        }
        default:
            break;
    }
    return WindowMessage::Other;
}
