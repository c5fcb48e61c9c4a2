#include "platform/gl_proc.h"

#include <SDL2/SDL.h>

void* GetGLProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

bool SwapControlAvailable() {
    if (SDL_GL_GetCurrentContext() == nullptr) return false;
    // Setting the interval it already has is the only reliable probe.
    return SDL_GL_SetSwapInterval(SDL_GL_GetSwapInterval()) == 0;
}

bool SetSwapInterval(int interval) { return SDL_GL_SetSwapInterval(interval) == 0; }
