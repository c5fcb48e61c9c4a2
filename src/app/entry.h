#pragma once

// Runs the player with the process's command line; returns the exit code.
int RunVexo(int argc, char** argv);
