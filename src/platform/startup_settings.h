#pragma once

// The choices the setup dialog (or the command line) hands to start-up.
struct StartupSettings {
    int width = 1024;
    int height = 768;
    bool fullscreen = false;
    bool vsync = false;
    bool soundEnabled = true;
    bool m_glsl_arb = false;  // Force ARB GLSL
};
