#pragma once

// SIGINT and SIGTERM ask the player to stop, at any stage. The handler only notes which
// signal came; the program acts on it at its next step (in the setup dialog, between
// loading steps, before each frame), closes the window, which puts the display mode
// back, and ends with the shell's status for that signal. A second signal of either
// kind ends the process at once, the way the signal does by default.

// Installs the handlers. Called before the window system starts, which then leaves
// them in place.
void CatchStopSignals();

// The signal that asked to stop; 0 while none has.
int StopSignal();

// The exit status for the stop: 128 + the signal's number (130 for SIGINT, 143 for
// SIGTERM); 0 while no stop was asked for.
int StopExitStatus();
