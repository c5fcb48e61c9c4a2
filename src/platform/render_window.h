#pragma once

// The one OpenGL window of the player with its double-buffered compatibility
// context (RGBA, 24 depth bits, 8 stencil bits), current on the calling thread.

// Opens the window with a client area of width x height. Full screen changes the
// display mode first (retried at 16 colour bits; when that fails too the user is
// asked whether to use windowed mode). Every failure is reported in a message box
// and leaves nothing open.
bool CreateRenderWindow(const char* title, int width, int height, int colorBits, bool fullscreen);
// Releases whatever exists and restores the desktop display mode.
void DestroyRenderWindow();
bool RenderWindowExists();
// Shows the back buffer.
void Present();
// The OpenGL state every window starts with: back faces culled, smooth shading,
// clear colour (0.25, 0.5, 1, 1), depth test with GL_LEQUAL.
void SetInitialGLState();
