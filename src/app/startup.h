#pragma once
#include "app/command_line.h"
#include "app/demo_system.h"
#include "platform/startup_settings.h"

enum class StartupOutcome {
    Play,    // the window is open and everything is loaded: run the frame loop
    Stop,    // nothing to play (the dialog was quit, or only the settings were asked for)
    Failed,  // a start-up failure, already reported
    // SIGINT or SIGTERM arrived (platform/stop_signals.h): everything opened so far is
    // closed again, the display mode is back
    Interrupted,
};

// Everything from the setup dialog to the started clock, in order. `chosen` gets the
// settings the window was opened with.
StartupOutcome StartUp(DemoSystem& demo, const CommandLineOptions& options,
                       StartupSettings& chosen);

// Stops the music, gives the swap interval back and closes the window.
void ShutDown(DemoSystem& demo);
