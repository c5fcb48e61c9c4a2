#include "app/video_export.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "app/demo_system.h"
#include "app/export_progress.h"
#include "app/ffmpeg_process.h"
#include "app/frame_loop.h"
#include "app/picture_output.h"
#include "app/startup.h"
#include "platform/audio_output.h"
#include "platform/stop_signals.h"
#include "resources/demo_script.h"
#include "resources/music_stream.h"
#include "timeline/demo_clock.h"

namespace {

// --- Clock ---------------------------------------------------------------------
// The show's clock reads this during an export: it is moved to each frame's time.
uint64_t exportClockMs = 0;

uint64_t ExportClockNow() { return exportClockMs; }

// --- Signals -------------------------------------------------------------------
// SIGINT and SIGTERM only note the stop (platform/stop_signals.h); the export looks at
// it after each step and frame.
bool Interrupted() { return StopSignal() != 0; }

// While it lives, a broken pipe shows up as a failed write instead of ending the process.
class BrokenPipeWatch {
public:
    BrokenPipeWatch() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGPIPE, &ignore, &oldPipe_);
    }
    ~BrokenPipeWatch() { sigaction(SIGPIPE, &oldPipe_, nullptr); }
    BrokenPipeWatch(const BrokenPipeWatch&) = delete;
    BrokenPipeWatch& operator=(const BrokenPipeWatch&) = delete;

private:
    struct sigaction oldPipe_ {};
};

// --- Files ---------------------------------------------------------------------
// A file that is removed when it goes out of scope, unless it was kept.
struct ScratchFile {
    std::filesystem::path path;
    ~ScratchFile() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove(path, ignored);
    }
};

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The script is read again only for the music's name; its statements do nothing here.
struct MusicNameOnly : ScriptTarget {
    void Step() override {}
    bool LoadTexture(const std::string&, const std::string&, int, int, int, int) override {
        return true;
    }
    void CreateEmptyTexture(const std::string&, int, int, int, int, int, int) override {}
    void LoadAlphaMap(const std::string&, const std::string&) override {}
    void AddScene(const std::string&, float, float, float) override {}
};

// The music of the span as raw PCM in `path`. A show without playable music gets a
// silent soundtrack of the same length, so every export has the same two streams.
bool WriteSoundtrack(const ExportTiming& timing, const std::filesystem::path& path) {
    MusicNameOnly target;
    std::string musicFile;
    ParseScript(target, musicFile);
    std::vector<int16_t> music;
    const bool rendered = !musicFile.empty() && RenderMusicFile(musicFile, music);
    if (Interrupted()) return true;  // the caller reports the stop and removes the file
    if (!rendered) {
        std::fprintf(stderr, "vexo: no playable music%s%s; the soundtrack is silent\n",
                     musicFile.empty() ? "" : " in ", musicFile.c_str());
        music.clear();
    }
    const std::vector<int16_t> span = SoundtrackSpan(music, timing.fromMs, timing.toMs);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool written = file != nullptr;
    if (written) {
        written = std::fwrite(span.data(), sizeof(int16_t), span.size(), file) == span.size();
        written = std::fclose(file) == 0 && written;
    }
    if (!written) {
        std::fprintf(stderr, "vexo: cannot write the soundtrack to %s: %s\n", path.c_str(),
                     std::strerror(errno));
    }
    return written;
}

// --- Frames --------------------------------------------------------------------
enum class FramesEnd {
    Complete,     // every frame went to ffmpeg
    ShowStopped,  // the show ended (or its window closed) before the span did
    PipeBroken,   // ffmpeg stopped reading
    Interrupted,  // SIGINT or SIGTERM
};

struct FramesResult {
    FramesEnd end = FramesEnd::Complete;
    long long written = 0;
    int stoppedAtMs = 0;  // for ShowStopped: the time the show did not reach
};

// Plays the show on the export's frame times and writes each frame of the span.
FramesResult PipeFrames(const ExportTiming& timing, int width, int height, FfmpegProcess& ffmpeg) {
    const long long frames = timing.FrameCount();
    ExportProgress progress(stderr, timing.LeadInFrameCount(), frames, timing.fps);
    std::vector<uint8_t> topDown;
    FramesResult result;
    long long k = -timing.LeadInFrameCount();
    exportClockMs = static_cast<uint64_t>(timing.FrameTime(k));
    RunFrameLoop(demoSystem, [&](const DemoSystem& demo) {
        if (Interrupted()) {
            result.end = FramesEnd::Interrupted;
            return false;
        }
        // A frame the show did not draw leaves the sequencer's time behind.
        if (demo.sequencer.Time() != timing.FrameTime(k)) {
            result.end = FramesEnd::ShowStopped;
            return false;
        }
        if (k < 0) {
            progress.LeadInFrameDone();
        } else {
            ReadFramebufferTopDown(width, height, topDown);
            if (!ffmpeg.Write(topDown)) {
                result.end = FramesEnd::PipeBroken;
                return false;
            }
            ++result.written;
            progress.FrameDone();
        }
        ++k;
        if (k == frames) return false;
        exportClockMs = static_cast<uint64_t>(timing.FrameTime(k));
        return true;
    });
    progress.Close();
    if (Interrupted()) {
        result.end = FramesEnd::Interrupted;
    } else if (result.end == FramesEnd::Complete && k < frames) {
        result.end = FramesEnd::ShowStopped;  // the window was closed
    }
    if (result.end == FramesEnd::ShowStopped) result.stoppedAtMs = timing.FrameTime(k);
    return result;
}

// Frames into ffmpeg until the file at `partial` is complete. Returns the exit code.
int RecordVideo(const ExportTiming& timing, const StartupSettings& chosen,
                const std::filesystem::path& ffmpegProgram, const std::filesystem::path& sound,
                const std::filesystem::path& partial, const std::string& fileName) {
    FfmpegProcess ffmpeg;
    if (!ffmpeg.Start(ffmpegProgram,
                      FfmpegArguments(chosen.width, chosen.height, timing.fps, sound, partial))) {
        std::fprintf(stderr, "vexo: cannot start %s: %s\n", ffmpegProgram.c_str(),
                     std::strerror(errno));
        return kExitExportFailed;
    }
    const FramesResult frames = PipeFrames(timing, chosen.width, chosen.height, ffmpeg);
    switch (frames.end) {
        case FramesEnd::Interrupted:
            ffmpeg.Kill();
            std::fprintf(stderr, "vexo: export interrupted; %s was not written\n",
                         fileName.c_str());
            return StopExitStatus();
        case FramesEnd::ShowStopped:
            ffmpeg.Kill();
            std::fprintf(stderr,
                         "vexo: the show stopped before %d ms, short of the export's end at %d "
                         "ms; %s was not written\n",
                         frames.stoppedAtMs, timing.toMs, fileName.c_str());
            return kExitExportFailed;
        case FramesEnd::PipeBroken:
        case FramesEnd::Complete:
            break;
    }
    const bool finished = ffmpeg.Finish();
    if (Interrupted()) {
        std::fprintf(stderr, "vexo: export interrupted; %s was not written\n", fileName.c_str());
        return StopExitStatus();
    }
    if (!finished || frames.end == FramesEnd::PipeBroken) {
        std::fprintf(stderr, "vexo: ffmpeg failed (%s) after %lld frames; %s was not written\n",
                     ffmpeg.Outcome().c_str(), frames.written, fileName.c_str());
        return kExitExportFailed;
    }
    return 0;
}

}  // namespace

int ExportTiming::FrameTime(long long k) const {
    return fromMs + static_cast<int>(std::llround(static_cast<double>(k) * 1000.0 / fps));
}

long long ExportTiming::FrameCount() const {
    return (static_cast<long long>(toMs - fromMs) * fps + 999) / 1000;
}

long long ExportTiming::LeadInFrameCount() const {
    return static_cast<long long>(fromMs) * fps / 1000;
}

std::vector<int16_t> SoundtrackSpan(std::span<const int16_t> music, int fromMs, int toMs) {
    // Sample frames at whole-ms times, rounded: 44.1 per ms.
    auto frameAt = [](int ms) { return (static_cast<size_t>(ms) * 441 + 5) / 10; };
    const size_t first = frameAt(fromMs) * kAudioChannels;
    const size_t last = frameAt(toMs) * kAudioChannels;
    std::vector<int16_t> span(last - first, 0);
    if (first < music.size()) {
        const size_t available = std::min(music.size(), last) - first;
        std::copy_n(music.begin() + static_cast<ptrdiff_t>(first), available, span.begin());
    }
    return span;
}

std::filesystem::path FindOnPath(std::string_view name, std::string_view searchPath) {
    while (!searchPath.empty()) {
        const size_t colon = searchPath.find(':');
        const std::string_view folder = searchPath.substr(0, colon);
        searchPath =
            colon == std::string_view::npos ? std::string_view() : searchPath.substr(colon + 1);
        if (folder.empty()) continue;
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error) &&
            access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

std::filesystem::path PartialPath(const std::filesystem::path& file, std::string_view tag) {
    const std::string name =
        "." + file.stem().string() + "." + std::string(tag) + file.extension().string();
    return file.parent_path() / name;
}

std::vector<std::string> FfmpegArguments(int width, int height, int fps,
                                         const std::filesystem::path& soundFile,
                                         const std::filesystem::path& output) {
    std::vector<std::string> args = {
        "-hide_banner", "-nostdin", "-loglevel", "error", "-y",
        // A trailer that cannot be written (a full disk) must fail the run, not only be
        // reported.
        "-xerror",
        // Video: raw frames on standard input.
        "-f", "rawvideo", "-pix_fmt", "rgb24", "-video_size",
        std::to_string(width) + "x" + std::to_string(height), "-framerate", std::to_string(fps),
        "-i", "pipe:0",
        // Sound: the span's PCM, starting with the first frame.
        "-f", "s16le", "-ar", std::to_string(kAudioRate), "-ac", std::to_string(kAudioChannels),
        "-i", "file:" + soundFile.string(), "-map", "0:v:0", "-map", "1:a:0"};
    const std::string extension = Lower(output.extension().string());
    const bool isoFamily = extension == ".mp4" || extension == ".m4v" || extension == ".mov";
    if (isoFamily || extension == ".mkv") {
        args.insert(args.end(), {"-c:v", "libx264", "-c:a", "aac"});
    }
    // 4:2:0 is what players expect; RGB input would otherwise pick 4:4:4.
    args.insert(args.end(), {"-pix_fmt", "yuv420p"});
    // The index up front, so the file plays while it is still being fetched.
    if (isoFamily) args.insert(args.end(), {"-movflags", "+faststart"});
    args.push_back("file:" + output.string());
    return args;
}

int ExportShow(const CommandLineOptions& options) {
    const std::filesystem::path file = options.exportFile;
    const char* searchPath = std::getenv("PATH");
    const std::filesystem::path ffmpegProgram =
        FindOnPath("ffmpeg", searchPath != nullptr ? searchPath : "");
    if (ffmpegProgram.empty()) {
        std::fprintf(stderr,
                     "vexo: --export needs ffmpeg, which was not found on the PATH; install "
                     "the ffmpeg package\n");
        return kExitExportFailed;
    }
    std::error_code error;
    if (!std::filesystem::is_directory(file.parent_path(), error)) {
        std::fprintf(stderr, "vexo: cannot export to %s: %s is not a folder\n", file.c_str(),
                     file.parent_path().c_str());
        return kExitExportFailed;
    }
    const ExportTiming timing{options.exportFps, options.exportFromMs, options.exportToMs};
    // From here on an interruption is acted on between steps, so that no scratch file
    // stays behind.
    BrokenPipeWatch watch;
    const std::string tag = "vexo-" + std::to_string(getpid());
    ScratchFile sound{file.parent_path() / ("." + file.filename().string() + "." + tag + ".pcm")};
    if (!WriteSoundtrack(timing, sound.path)) return kExitExportFailed;
    if (Interrupted()) {
        std::fprintf(stderr, "vexo: export interrupted; %s was not written\n", file.c_str());
        return StopExitStatus();
    }

    // Start-up starts the clock at 0; from then on each frame sets the time.
    exportClockMs = 0;
    demoClock.source = ExportClockNow;
    demoClock.fixedStep = 0;
    StartupSettings chosen;
    const StartupOutcome outcome = StartUp(demoSystem, options, chosen);
    if (outcome == StartupOutcome::Stop) return 0;
    if (outcome == StartupOutcome::Failed) return kExitExportFailed;
    if (outcome == StartupOutcome::Interrupted) {
        std::fprintf(stderr, "vexo: export interrupted; %s was not written\n", file.c_str());
        return StopExitStatus();
    }

    const auto started = std::chrono::steady_clock::now();
    ScratchFile partial{PartialPath(file, tag)};
    int exitCode =
        RecordVideo(timing, chosen, ffmpegProgram, sound.path, partial.path, file.string());
    ShutDown(demoSystem);
    if (exitCode != 0) return exitCode;
    std::filesystem::rename(partial.path, file, error);
    if (error) {
        std::fprintf(stderr, "vexo: cannot rename %s to %s: %s\n", partial.path.c_str(),
                     file.c_str(), error.message().c_str());
        return kExitExportFailed;
    }
    partial.path.clear();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::fprintf(stderr, "vexo: wrote %s: %lld frames, %.3f s of show in %.1f s\n", file.c_str(),
                 timing.FrameCount(), (timing.toMs - timing.fromMs) / 1000.0, seconds);
    return exitCode;
}
