#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"

// Writing the show to a video file: the frames rendered on a clock that steps from
// frame to frame of the video, read back before they are shown and piped to ffmpeg,
// together with the music rendered offline for exactly the same span.

inline constexpr int kExitExportFailed = 255;

// Frame times of an export: frame k is shown at fromMs + k * 1000 / fps, rounded to
// whole ms from k itself so that no error builds up. Negative k are the frames played
// before fromMs only to bring the show there.
struct ExportTiming {
    int fps = 60;
    int fromMs = 0;
    int toMs = 0;

    int FrameTime(long long k) const;
    // Frames in the file: enough to last (toMs - fromMs), less than one frame more.
    long long FrameCount() const;
    // Frames played before the first one of the file, on the same grid from time >= 0.
    long long LeadInFrameCount() const;
};

// The [fromMs, toMs) span of interleaved stereo 44100 Hz PCM, silence past the music's end.
std::vector<int16_t> SoundtrackSpan(std::span<const int16_t> music, int fromMs, int toMs);

// The executable `name` in the first folder of the colon-separated `searchPath` that
// has one; empty when none has. Empty entries are skipped, not taken for ".".
std::filesystem::path FindOnPath(std::string_view name, std::string_view searchPath);

// A hidden name in the file's folder, for a file under construction. It keeps the
// extension so that ffmpeg picks the same container.
std::filesystem::path PartialPath(const std::filesystem::path& file, std::string_view tag);

// ffmpeg's arguments: raw RGB frames of width x height on its standard input, the raw
// PCM soundtrack from `soundFile`, written to `output`. MP4, MOV and Matroska get H.264
// and AAC; other containers get ffmpeg's own choice, in 4:2:0 so that players show them.
std::vector<std::string> FfmpegArguments(int width, int height, int fps,
                                         const std::filesystem::path& soundFile,
                                         const std::filesystem::path& output);

// The whole export as asked on the command line (the output file already absolute):
// start-up, the frames, the soundtrack, the finished file in place. Returns the exit
// code: 0 when the file is complete, kExitExportFailed on any failure (missing ffmpeg
// included), 128 + the signal's number on SIGINT or SIGTERM. No file is left under the
// requested name unless it is complete.
int ExportShow(const CommandLineOptions& options);
