#pragma once
#include "platform/startup_settings.h"

enum class SetupDialogResult { Launch, Quit, NoDisplay };

// Shows the modal setup dialog, starting from its defaults every time. On Launch the
// chosen options are written into settings; width and height keep their previous
// values when no video mode is selected. Quit leaves settings untouched. NoDisplay
// means no window system could be reached; settings are untouched then too.
SetupDialogResult RunSetupDialog(StartupSettings& settings);
