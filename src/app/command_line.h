#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/startup_settings.h"
#include "timeline/part_sequencer.h"

// What the command line asks for. With no arguments the player behaves as it
// always has: the setup dialog, then the show.
struct CommandLineOptions {
    StartupSettings
        settings;  // --mode, --fullscreen/--windowed, --vsync, --no-sound, --force-arb-glsl
    bool noDialog = false;
    bool batch = false;             // message boxes to standard error, never waiting
    bool printSettings = false;     // print the chosen settings and stop
    std::string dataDir;            // changed to before anything else; empty: stay
    std::string captureDir;         // --capture: save frames here
    std::vector<int> captureTimes;  // --at, ascending, no repeats
    bool timedemo = false;
    int stepMs = 20;  // ms per frame of the deterministic clock
    std::optional<unsigned> seed;
    std::string exportFile;  // --export: write the show to this video file
    int exportFps = 60;
    int exportFromMs = 0;
    int exportToMs = kShowEndTime;
    bool fullscreenDesktop = false;  // full screen at the desktop's size, no mode change
    float renderScale = 1.0f;        // the picture is rendered at this share of its size

    bool Exporting() const { return !exportFile.empty(); }

    // Capture and timedemo run on a clock that advances stepMs per frame.
    bool FixedStepClock() const { return !captureDir.empty() || timedemo; }

    // Frames that only go to files are rendered without showing the window.
    bool HiddenWindow() const { return !captureDir.empty() || Exporting(); }
};

enum class CommandLineAction { Run, Help, Version, Error };

struct CommandLineResult {
    CommandLineAction action = CommandLineAction::Run;
    CommandLineOptions options;
    std::string error;  // for Error: what was wrong
};

// Arguments without the program name.
CommandLineResult ParseCommandLine(std::span<const std::string_view> args);
std::string_view UsageLine();
std::string_view HelpText();
