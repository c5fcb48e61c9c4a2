/*
 * Runs the player from the raw process arguments. It parses them and answers help, version and
 * errors with printed text and an exit code. Otherwise it prepares paths, batch mode, the show
 * folder, the seed and the clock before playing. PlayShow hands exports to ExportShow; for
 * anything else it starts the engine, runs the frame loop in plain, capture or timedemo form with
 * a per-frame callback, and shuts down. A stop signal caught during play turns the result into the
 * stop exit status.
 */
#include "app/entry.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/command_line.h"
#include "app/demo_system.h"
#include "app/frame_capture.h"
#include "app/frame_loop.h"
#include "app/show_location.h"
#include "app/startup.h"
#include "app/timedemo.h"
#include "app/video_export.h"
#include "platform/message_box.h"
#include "platform/stop_signals.h"
#include "timeline/demo_clock.h"
#include "timeline/demo_seed.h"

namespace {

// Returned for start-up failure, an unusable show folder, a capture folder that cannot be created
// or a capture write failure, while a bad command line gets 2.
constexpr int kExitStartupFailure = 255;
constexpr int kExitBadArguments = 2;

int PlayShow(const CommandLineOptions& options) {
    if (options.Exporting()) return ExportShow(options);
    StartupSettings chosen;
    // Export returns before StartUp, so it never reaches the setup dialog or the ShutDown call
    // below.
    const StartupOutcome outcome = StartUp(demoSystem, options, chosen);
    if (outcome == StartupOutcome::Stop) return 0;
    if (outcome == StartupOutcome::Failed) return kExitStartupFailure;
    if (outcome == StartupOutcome::Interrupted) return StopExitStatus();

    int exitCode = 0;
    if (!options.captureDir.empty()) {
        FrameCapture capture(options.captureDir, options.captureTimes,
                             demoSystem.output.OutputWidth(), demoSystem.output.OutputHeight());
        // The callback passes on what AfterRender returns: false once the last listed time is
        // saved or a file failed. A failed write also replaces the loop's exit code.
        exitCode = RunFrameLoop(demoSystem, [&capture](const DemoSystem& demo) {
            return capture.AfterRender(demo.sequencer.Time());
        });
        if (capture.Failed()) exitCode = kExitStartupFailure;
    } else if (options.timedemo) {
        TimedemoStats stats;
        // Returns true on every frame, so the stats cover every frame the loop renders.
        exitCode = RunFrameLoop(demoSystem, [&stats](const DemoSystem& demo) {
            stats.FrameDone(demo.sequencer.Current());
            return true;
        });
        demoSystem.output.DrawIntoWindow();
        stats.MeasureFloor(demoSystem.output.OutputWidth(), demoSystem.output.OutputHeight());
        stats.Print(stdout);
    } else {
        exitCode = RunFrameLoop(demoSystem, nullptr);
    }
    ShutDown(demoSystem);
    // A stop signal ends the frame loop like a closed window, but the status tells.
    return StopSignal() != 0 ? StopExitStatus() : exitCode;
}

}  // namespace

int RunVexo(int argc, char** argv) {
    CatchStopSignals();
    // Skips the program name when there is one; with argc 0 the list is empty.
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const CommandLineResult parsed = ParseCommandLine(args);
    switch (parsed.action) {
        case CommandLineAction::Help:
            std::printf("%.*s\n%.*s", static_cast<int>(UsageLine().size()), UsageLine().data(),
                        static_cast<int>(HelpText().size()), HelpText().data());
            return 0;
        case CommandLineAction::Version:
            std::printf("vexo 1.0.0\n");
            return 0;
        case CommandLineAction::Error:
            std::fprintf(stderr, "vexo: %s\n%.*s\n", parsed.error.c_str(),
                         static_cast<int>(UsageLine().size()), UsageLine().data());
            return kExitBadArguments;
        case CommandLineAction::Run:
            break;
    }
    CommandLineOptions options = parsed.options;
    // Captures go where the caller meant, not into the show's folder.
    if (!options.captureDir.empty()) {
        options.captureDir = std::filesystem::absolute(options.captureDir).string();
    }
    // Made absolute for the same reason, before EnterShowFolder below changes the working folder.
    if (options.Exporting()) {
        options.exportFile = std::filesystem::absolute(options.exportFile).string();
    }
    SetBatchMode(options.batch);
    // Only the settings are asked for: nothing is read from a show.
    if (!options.printSettings && !EnterShowFolder(options.dataDir)) return kExitStartupFailure;
    // Created after entering the show folder, which works because the path is already absolute.
    if (!options.captureDir.empty()) {
        std::error_code error;
        std::filesystem::create_directories(options.captureDir, error);
        if (error) {
            std::fprintf(stderr, "vexo: cannot create %s: %s\n", options.captureDir.c_str(),
                         error.message().c_str());
            return kExitStartupFailure;
        }
    }
    if (options.seed) SetFixedSeed(*options.seed);
    // Only capture and timedemo set the fixed step; otherwise demoClock is left as it is.
    if (options.FixedStepClock()) demoClock.fixedStep = static_cast<unsigned>(options.stepMs);
    return PlayShow(options);
}
