/*
 * Turns the argument list into a CommandLineResult. ParseCommandLine walks the arguments once,
 * filling the options and a few local flags through small parsers, each of which demands that the
 * whole token be a number within range. A bad token ends parsing at once with an Error result that
 * holds a message. After the loop it checks the rules between options, and the export, capture and
 * timedemo modes override the window, sound and dialog choices; only then are the local flags
 * written into the settings, so those overrides win. UsageLine and HelpText return views of string
 * literals, which live for the whole program.
 */
#include "app/command_line.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "timeline/part_sequencer.h"

namespace {

constexpr int kMaxModeSide = 16384;
constexpr int kMaxStepMs = 100000;
constexpr int kMaxExportFps = 1000;  // a frame every millisecond at most
// Used as the export picture size only when --mode was not given.
constexpr int kExportWidth = 1280;
constexpr int kExportHeight = 720;
constexpr double kMinRenderScale = 0.25;

// A whole decimal number in [low, high] that fills the text.
template <class Int>
bool ParseNumber(std::string_view text, Int low, Int high, Int& value) {
    // Integer from_chars takes no leading '+' or spaces, and reads a '-' only for signed types.
    // Text too large for Int gives result_out_of_range and fails, and so does trailing text:
    // "12ms" stops at 'm', so where != end.
    Int parsed{};
    const char* end = text.data() + text.size();
    const auto [where, error] = std::from_chars(text.data(), end, parsed);
    if (error != std::errc() || where != end || text.empty()) return false;
    // Example: "-5" with a low of 0 parses to -5 and is refused here, and so is "99999" with a
    // high of 16384.
    if (parsed < low || parsed > high) return false;
    value = parsed;
    return true;
}

// A decimal number in [low, high] that fills the text.
bool ParseFactor(std::string_view text, double low, double high, float& value) {
    double parsed = 0.0;
    const char* end = text.data() + text.size();
    // Floating from_chars also reads exponents and the words inf and nan, so "5e-1" gives 0.5 and
    // passes, while "inf" fails the upper bound.
    const auto [where, error] = std::from_chars(text.data(), end, parsed);
    if (error != std::errc() || where != end || text.empty()) return false;
    if (!(parsed >= low && parsed <= high)) return false;  // NaN fails too
    // The value is narrowed to float only after the range check, so the bounds are compared in
    // double.
    value = static_cast<float>(parsed);
    return true;
}

bool ParseMode(std::string_view text, StartupSettings& settings) {
    // Splits at the first 'x': "1024x768" gives 1024 and 768. "1024x768x2" leaves "768x2" for the
    // height, which fails because it does not fill the text. The width is stored before the height
    // is parsed, but the whole command line fails in that case.
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    return ParseNumber(text.substr(0, x), 1, kMaxModeSide, settings.width) &&
           ParseNumber(text.substr(x + 1), 1, kMaxModeSide, settings.height);
}

// Appends to times instead of replacing them, so a second --at adds to the first, and the sort and
// unique run over all of them. Example: "300,100,300" yields 100 and 300. A trailing or doubled
// comma leaves an empty piece, which ParseNumber refuses.
bool ParseTimes(std::string_view text, std::vector<int>& times) {
    for (;;) {
        const size_t comma = text.find(',');
        int time = 0;
        // With no comma left, substr(0, npos) takes the rest of the text as the last piece.
        if (!ParseNumber(text.substr(0, comma), 0, kShowEndTime, time)) return false;
        times.push_back(time);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
    return true;
}

// Builds an Error result whose options are left at their defaults.
CommandLineResult Failure(std::string error) {
    CommandLineResult result;
    result.action = CommandLineAction::Error;
    result.error = std::move(error);
    return result;
}

}  // namespace

std::string_view UsageLine() {
    return "usage: vexo [--no-dialog] [--mode WxH] [--windowed|--fullscreen|--fullscreen-desktop] "
           "[--render-scale F] [--vsync] [--no-sound] [--force-arb-glsl] [--data DIR] [--batch] "
           "[--capture DIR --at MS[,MS...]] [--timedemo] [--step MS] [--export FILE [--fps N] "
           "[--from MS] [--to MS]] [--seed N] [--print-settings] [--help] [--version]";
}

std::string_view HelpText() {
    return "Plays the vexo show. Without options the setup dialog comes first.\n"
           "  --no-dialog         skip the setup dialog (windowed 1024x768 unless told)\n"
           "  --mode WxH          screen mode (default 1024x768)\n"
           "  --windowed          play in a window\n"
           "  --fullscreen        change the display mode and play full screen\n"
           "  --fullscreen-desktop  play full screen at the desktop's size without changing\n"
           "                      the display mode (no setup dialog)\n"
           "  --render-scale F    render the picture at F (0.25 to 1) times the size it is\n"
           "                      shown at and scale it up (default 1)\n"
           "  --vsync             wait for the vertical blank\n"
           "  --no-sound          play without music\n"
           "  --force-arb-glsl    use the ARB shader-object entry points\n"
           "  --data DIR          play the show in DIR (which holds DATA/)\n"
           "  --batch             messages to standard error, never waiting; no dialog\n"
           "  --capture DIR       save the frames at the --at times as DIR/frame_<MS>.png\n"
           "  --at MS[,MS...]     show times to capture (0 to 209500)\n"
           "  --timedemo          render the whole show as fast as possible, print timings\n"
           "  --step MS           ms per frame of the capture/timedemo clock (default 20)\n"
           "  --export FILE       write the show with its music to a video file (ffmpeg;\n"
           "                      the extension picks the container, default mode 1280x720)\n"
           "  --fps N             frames per second of the export (default 60)\n"
           "  --from MS, --to MS  show span of the export (default 0 to 209500)\n"
           "  --seed N            fixed seed instead of the time of day\n"
           "  --print-settings    print the chosen settings and exit\n"
           "  --help, --version\n";
}

CommandLineResult ParseCommandLine(std::span<const std::string_view> args) {
    CommandLineResult result;
    CommandLineOptions& options = result.options;
    // These record only what the line gave. Fullscreen, vsync and sound are held back from the
    // settings until the end, so the mode rules after the loop can override them.
    bool timesGiven = false;
    bool stepGiven = false;
    bool modeGiven = false;
    bool exportSpanGiven = false;
    bool soundOff = false;
    bool vsync = false;
    bool fullscreen = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // The next argument is read as a value up front. Options that take one consume it with
        // ++i; the others leave it to be read as the next option.
        const bool hasValue = i + 1 < args.size();
        const std::string_view value = hasValue ? args[i + 1] : std::string_view();
        // Serves both a missing and an unreadable value, for example "--step needs a step in ms
        // from 1 to 100000".
        auto needsValue = [&](std::string_view what) {
            return Failure(std::string(arg) + " needs " + std::string(what));
        };
        // Help and version return at once and ignore the rest of the line, but an error in an
        // earlier argument has already been returned.
        if (arg == "--help") {
            result.action = CommandLineAction::Help;
            return result;
        } else if (arg == "--version") {
            result.action = CommandLineAction::Version;
            return result;
        } else if (arg == "--no-dialog") {
            options.noDialog = true;
        } else if (arg == "--windowed") {
            fullscreen = false;
            options.fullscreenDesktop = false;
        } else if (arg == "--fullscreen") {
            fullscreen = true;
            options.fullscreenDesktop = false;
        } else if (arg == "--fullscreen-desktop") {
            fullscreen = false;
            options.fullscreenDesktop = true;
        } else if (arg == "--render-scale") {
            if (!hasValue || !ParseFactor(value, kMinRenderScale, 1.0, options.renderScale)) {
                return needsValue("a factor from 0.25 to 1");
            }
            ++i;
        } else if (arg == "--vsync") {
            vsync = true;
        } else if (arg == "--no-sound") {
            soundOff = true;
        } else if (arg == "--force-arb-glsl") {
            options.settings.m_glsl_arb = true;
        } else if (arg == "--batch") {
            options.batch = true;
        } else if (arg == "--timedemo") {
            options.timedemo = true;
        } else if (arg == "--print-settings") {
            options.printSettings = true;
        } else if (arg == "--mode") {
            if (!hasValue || !ParseMode(value, options.settings)) return needsValue("WxH");
            modeGiven = true;
            ++i;
        } else if (arg == "--data") {
            if (!hasValue || value.empty()) return needsValue("a folder");
            options.dataDir = value;
            ++i;
        } else if (arg == "--capture") {
            if (!hasValue || value.empty()) return needsValue("a folder");
            options.captureDir = value;
            ++i;
        } else if (arg == "--at") {
            if (!hasValue || !ParseTimes(value, options.captureTimes)) {
                return needsValue("times in ms from 0 to 209500, separated by commas");
            }
            timesGiven = true;
            ++i;
        } else if (arg == "--step") {
            if (!hasValue || !ParseNumber(value, 1, kMaxStepMs, options.stepMs)) {
                return needsValue("a step in ms from 1 to 100000");
            }
            stepGiven = true;
            ++i;
        } else if (arg == "--export") {
            if (!hasValue || value.empty()) return needsValue("a file name");
            options.exportFile = value;
            ++i;
        } else if (arg == "--fps") {
            if (!hasValue || !ParseNumber(value, 1, kMaxExportFps, options.exportFps)) {
                return needsValue("frames per second from 1 to 1000");
            }
            exportSpanGiven = true;
            ++i;
        } else if (arg == "--from" || arg == "--to") {
            // Binds to whichever field the option names, so both share one parse and one message.
            int& time = arg == "--from" ? options.exportFromMs : options.exportToMs;
            if (!hasValue || !ParseNumber(value, 0, kShowEndTime, time)) {
                return needsValue("a time in ms from 0 to 209500");
            }
            exportSpanGiven = true;
            ++i;
        } else if (arg == "--seed") {
            unsigned seed = 0;
            // Any unsigned value, 0 included, is accepted; seed stays empty unless the option is
            // given.
            if (!hasValue || !ParseNumber(value, 0u, std::numeric_limits<unsigned>::max(), seed)) {
                return needsValue("a number");
            }
            options.seed = seed;
            ++i;
        } else {
            return Failure("unknown argument " + std::string(arg));
        }
    }
    // Capture mode depends on --capture alone; --at without --capture, or the reverse, fails on
    // the check below.
    const bool capture = !options.captureDir.empty();
    if (capture && options.timedemo) return Failure("--capture and --timedemo exclude each other");
    if (capture != timesGiven) return Failure("--capture and --at go together");
    if (stepGiven && !options.FixedStepClock())
        return Failure("--step needs --capture or --timedemo");
    if (options.Exporting()) {
        if (capture || options.timedemo) {
            return Failure("--export excludes --capture and --timedemo");
        }
        // An empty span fails too, as in --from 5000 --to 5000.
        if (options.exportFromMs >= options.exportToMs)
            return Failure("--from must be before --to");
        if (!modeGiven) {
            options.settings.width = kExportWidth;
            options.settings.height = kExportHeight;
        }
        // The video is stored with 4:2:0 chroma, which halves both sides.
        if (options.settings.width % 2 != 0 || options.settings.height % 2 != 0) {
            // Example: --mode 1023x768 with --export fails here, while the 1280x720 default
            // passes.
            return Failure("--export needs an even width and height");
        }
        // Nobody watches the window, and the music goes into the file instead.
        options.batch = true;
        soundOff = true;
        vsync = false;
        fullscreen = false;
        options.fullscreenDesktop = false;
    } else if (exportSpanGiven) {
        return Failure("--fps, --from and --to need --export");
    }
    // Capture leaves a --vsync or --fullscreen given on the line as it is.
    if (capture) {
        options.batch = true;
        soundOff = true;
    }
    if (options.timedemo) {
        // Timing runs go as fast as the machine can, without anyone at the dialog.
        options.noDialog = true;
        soundOff = true;
        vsync = false;
    }
    // The dialog offers no desktop-sized full screen.
    if (options.batch || options.fullscreenDesktop) options.noDialog = true;
    options.settings.fullscreen = fullscreen;
    options.settings.vsync = vsync;
    options.settings.soundEnabled = !soundOff;
    return result;
}
