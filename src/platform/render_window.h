#pragma once

// The one OpenGL window of the player with its double-buffered compatibility
// context (RGBA, 24 depth bits, 8 stencil bits), current on the calling thread.

struct RenderWindowOptions {
    // Full screen at the desktop's size without changing the display mode (instead of
    // a window of the size asked for).
    bool fullscreenDesktop = false;
    // Opened without showing it, for rendering that nobody watches.
    bool hidden = false;
};

// Opens the window with a client area of width x height. Full screen changes the
// display mode first (retried at 16 colour bits; when that fails too the user is
// asked whether to use windowed mode). A window that is neither full screen can be
// resized and maximised. Every failure is reported in a message box and leaves
// nothing open.
bool CreateRenderWindow(const char* title, int width, int height, int colorBits, bool fullscreen,
                        const RenderWindowOptions& options = {});
// Shows a window that was opened hidden.
void ShowRenderWindow();
// The size of the window's drawable in pixels (not in points, on high-DPI screens);
// 0 x 0 when there is no window.
void GetDrawableSize(int& width, int& height);
// Releases whatever exists and restores the desktop display mode.
void DestroyRenderWindow();
bool RenderWindowExists();
// Shows the back buffer.
void Present();
// The OpenGL state every window starts with: back faces culled, smooth shading,
// clear colour (0.25, 0.5, 1, 1), depth test with GL_LEQUAL.
void SetInitialGLState();
