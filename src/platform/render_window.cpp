/*
 * Creates and tears down the program's one SDL window and OpenGL context, all tracked in a
 * file-local state record. CreateRenderWindow starts video once and looks for the full-screen
 * mode, with a 16-bit retry and, if the user agrees, a windowed fallback. It then sets the
 * pixel-format attributes, opens the window hidden and makes a context current before setting the
 * initial GL state. Every failure after video starts goes through DestroyRenderWindow, which
 * releases the context, the window and the video subsystem in that order.
 */
#include "platform/render_window.h"

#include <GL/gl.h>
#include <SDL2/SDL.h>

#include "platform/message_box.h"

namespace {

// Lives across calls, so the video flag keeps repeated CreateRenderWindow calls from starting
// video twice until DestroyRenderWindow stops it.
struct RenderWindowState {
    bool videoStarted = false;  // the window system is open (the window class exists)
    SDL_Window* window = nullptr;
    SDL_GLContext renderContext = nullptr;
    bool fullscreenActive = false;
    SDL_DisplayMode fullscreenMode = {};
    int pixelFormatBits = 0;  // colour bits of the first attempt that reached the context
};

RenderWindowState state;

void CreationError(const char* text) { ShowMessage("ERROR", text, MessageIcon::Exclamation); }

void ShutdownError(const char* text) {
    ShowMessage("SHUTDOWN ERROR", text, MessageIcon::Information);
}

// Without a display SDL falls back to drivers that show nothing; the player needs a
// real screen unless someone chose such a driver on purpose.
bool StartVideo() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible = driver == nullptr || SDL_strcmp(driver, "offscreen") == 0 ||
                           SDL_strcmp(driver, "dummy") == 0;
    // Setting the SDL_VIDEODRIVER variable keeps even the dummy or offscreen driver.
    if (invisible && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

// Depth comes from the format's byte size, so a 4-byte format counts as 32 bits and a 2-byte one
// as 16.
int ModeBits(const SDL_DisplayMode& mode) { return SDL_BYTESPERPIXEL(mode.format) * 8; }

// Finds a display mode of exactly this size and depth on the first display.
bool FindDisplayMode(int width, int height, int bits, SDL_DisplayMode* found) {
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, i, &mode) != 0) continue;
        if (mode.w == width && mode.h == height && ModeBits(mode) == bits) {
            *found = mode;
            return true;
        }
    }
    return false;
}

// The display-mode change; the mode itself is applied when the window goes full screen.
bool ChangeDisplayMode(int width, int height, int& colorBits) {
    if (FindDisplayMode(width, height, colorBits, &state.fullscreenMode)) return true;
    // Only a 32-bit request is retried, at 16 bits, and colorBits reports back through the
    // reference which depth was found. A 1024×768 mode missing at 32 bits but present at 16 leaves
    // colorBits at 16 for the pixel format.
    if (colorBits != 32) return false;
    colorBits = 16;
    return FindDisplayMode(width, height, colorBits, &state.fullscreenMode);
}

void RequestPixelFormat(int colorBits) {
    // Never reset, so every later call, even for a new window, asks for the depth of the first.
    if (state.pixelFormatBits == 0) state.pixelFormatBits = colorBits;
    // Above 16 bits this asks for 8 bits per channel including alpha, which the
    // ONE_MINUS_DST_ALPHA blend of the spray dots reads; otherwise it asks for 5-6-5 without
    // alpha.
    const bool deep = state.pixelFormatBits > 16;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, deep ? 8 : 5);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, deep ? 8 : 6);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, deep ? 8 : 5);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, deep ? 8 : 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Fixed-function drawing and GLSL 1.10 need a compatibility context.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
}

bool OpenWindow(const char* title, int width, int height, bool fullscreenDesktop) {
    // Created hidden, so nothing appears before the context exists; ShowRenderWindow reveals it.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (state.fullscreenActive) {
        flags |= SDL_WINDOW_FULLSCREEN;
    } else if (fullscreenDesktop) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Opened at the desktop's size too, so that it covers the screen also where no
        // window manager acts on the full-screen request.
        SDL_Rect desktop;
        if (SDL_GetDisplayBounds(0, &desktop) == 0) {
            width = desktop.w;
            height = desktop.h;
        }
    } else {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    state.window = SDL_CreateWindow(title, 0, 0, width, height, flags);
    if (state.window == nullptr) return false;
    // The exact mode found earlier replaces SDL's own choice for the full-screen window, and
    // failing to set it fails the open.
    if (state.fullscreenActive) {
        return SDL_SetWindowDisplayMode(state.window, &state.fullscreenMode) == 0;
    }
    return true;
}

}  // namespace

// Sets back-face culling, a depth test with LEQUAL so a surface drawn again at the same depth
// still passes, and the blue clear colour the placeholder parts clear to unless something changes
// it.
void SetInitialGLState() {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_POLYGON_SMOOTH);
    glShadeModel(GL_SMOOTH);
    glClearColor(0.25f, 0.5f, 1.0f, 1.0f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
}

bool CreateRenderWindow(const char* title, int width, int height, int colorBits, bool fullscreen,
                        const RenderWindowOptions& options) {
    // Set first so the mode check below sees the request; it is cleared again if the user takes
    // the windowed fallback.
    state.fullscreenActive = fullscreen;
    if (!state.videoStarted) {
        if (!StartVideo()) {
            CreationError("Failed to register window class.");
            return false;
        }
        state.videoStarted = true;
    }
    if (state.fullscreenActive && !ChangeDisplayMode(width, height, colorBits)) {
        if (!AskYesNo("Info",
                      "Requested fullscreen mode is not supported.\n Use windowed mode instead?",
                      MessageIcon::Exclamation)) {
            DestroyRenderWindow();
            return false;
        }
        state.fullscreenActive = false;
    }
    const bool fullscreenDesktop = options.fullscreenDesktop && !state.fullscreenActive;
    SDL_ShowCursor(state.fullscreenActive || fullscreenDesktop ? SDL_DISABLE : SDL_ENABLE);
    RequestPixelFormat(colorBits);
    if (!OpenWindow(title, width, height, fullscreenDesktop)) {
        DestroyRenderWindow();
        CreationError("Window Creation Error.");
        return false;
    }
    state.renderContext = SDL_GL_CreateContext(state.window);
    if (state.renderContext == nullptr) {
        DestroyRenderWindow();
        CreationError("Can't create GL Rendering Context.");
        return false;
    }
    if (SDL_GL_MakeCurrent(state.window, state.renderContext) != 0) {
        DestroyRenderWindow();
        CreationError("Can't activate GL Rendering Context.");
        return false;
    }
    if (!options.hidden) ShowRenderWindow();
    SetInitialGLState();
    return true;
}

void ShowRenderWindow() {
    if (state.window == nullptr) return;
    SDL_ShowWindow(state.window);
    SDL_RaiseWindow(state.window);
}

// Zero when no window exists. With high DPI allowed, the drawable can be larger than the window's
// size in screen coordinates.
void GetDrawableSize(int& width, int& height) {
    width = height = 0;
    if (state.window != nullptr) SDL_GL_GetDrawableSize(state.window, &width, &height);
}

void DestroyRenderWindow() {
    SDL_ShowCursor(SDL_ENABLE);
    if (state.renderContext != nullptr) {
        // The context is released from the thread before it is deleted; a failure is reported but
        // the teardown continues.
        if (SDL_GL_MakeCurrent(state.window, nullptr) != 0) {
            ShutdownError("Release of DC and RC failed.");
        }
        SDL_GL_DeleteContext(state.renderContext);
        state.renderContext = nullptr;
    }
    if (state.window != nullptr) {
        // Leaving the full-screen window puts the desktop mode back.
        SDL_DestroyWindow(state.window);
        state.window = nullptr;
    }
    // A call made with video not started, such as a second call, reports it and returns without
    // quitting the subsystem again.
    if (!state.videoStarted) {
        ShutdownError("Could not unregister class.");
        return;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    state.videoStarted = false;
}

bool RenderWindowExists() { return state.window != nullptr; }

void Present() {
    if (state.window != nullptr) SDL_GL_SwapWindow(state.window);
}
