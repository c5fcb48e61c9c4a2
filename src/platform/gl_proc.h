#pragma once

// OpenGL entry points by name and the swap interval, for the current context.
void* GetGLProcAddress(const char* name);
// True when the window system lets the swap interval be changed.
bool SwapControlAvailable();
// 0 = present immediately, 1 = wait for vertical blank. True on success.
bool SetSwapInterval(int interval);
