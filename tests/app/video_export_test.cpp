/*
 * Tests the parts of video export that need no GL context. ExportTiming maps frame numbers to show
 * milliseconds and counts the frames and the lead-in. SoundtrackSpan cuts 44.1 kHz stereo samples
 * to a time span. FindOnPath searches a colon-separated list for an executable, and PartialPath
 * names the hidden file written before the final one. FfmpegArguments picks codecs by extension,
 * and the command-line tests check the export options and what --export switches off.
 */
#include "app/video_export.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <numeric>

#include "app/command_line.h"
#include "support/test_paths.h"

namespace {

TEST(ExportTiming, FrameTimesRoundFromTheFrameNumberWithoutDrift) {
    struct Case {
        int fps, fromMs;
        long long k;
        int time;
    };
    // Each time is fromMs plus k * 1000 / fps rounded to the nearest millisecond, worked out from
    // k itself. At 60 fps frame 1 is 16.67, giving 17, and frame 2 is 33.3, giving 33. Frame 12569
    // is 209483.3, giving 209483. Negative frames reach back before fromMs: 30 fps from 10 with
    // frame -1 gives 10 - 33.3 = -23.3, which is -23.
    for (const Case& c : std::vector<Case>{{60, 0, 0, 0},
                                           {60, 0, 1, 17},
                                           {60, 0, 2, 33},
                                           {60, 0, 3, 50},
                                           {60, 0, 12569, 209483},
                                           {60, 0, 12570, 209500},
                                           {25, 1000, 1, 1040},
                                           {25, 1000, -25, 0},
                                           {30, 10, -1, -23},
                                           {1000, 5, 7, 12}}) {
        const ExportTiming timing{c.fps, c.fromMs, 209500};
        EXPECT_EQ(timing.FrameTime(c.k), c.time) << c.fps << " fps, frame " << c.k;
    }
    // Every whole second lands on its millisecond exactly, however long the export.
    const ExportTiming sixty{60, 0, 209500};
    // Whole seconds land exactly: frame 12540 at 60 fps must be 209000, which any accumulated
    // per-frame step would miss.
    for (long long second = 0; second <= 209; ++second) {
        ASSERT_EQ(sixty.FrameTime(second * 60), second * 1000);
    }
}

TEST(ExportTiming, TheFileLastsTheSpanWithinOneFrame) {
    struct Case {
        int fps, fromMs, toMs;
        long long frames, leadIn;
    };
    // The frame count is the span times fps rounded up: 2000 ms at 25 fps is 50, and 1 ms at 60
    // fps is 0.06, giving 1. The lead-in counts the whole frames that fit before fromMs: 1010 ms
    // at 25 fps is 25.25, giving 25, so the first lead-in frame is at 10 ms.
    for (const Case& c : std::vector<Case>{{25, 0, 2000, 50, 0},
                                           {60, 0, 209500, 12570, 0},
                                           {60, 0, 1, 1, 0},
                                           {60, 1000, 1017, 2, 60},
                                           {25, 1010, 3010, 50, 25},
                                           {30, 209499, 209500, 1, 6284}}) {
        const ExportTiming timing{c.fps, c.fromMs, c.toMs};
        EXPECT_EQ(timing.FrameCount(), c.frames) << c.fromMs << ".." << c.toMs;
        EXPECT_EQ(timing.LeadInFrameCount(), c.leadIn) << c.fromMs << ".." << c.toMs;
        const double seconds = static_cast<double>(c.frames) / c.fps;
        const double span = (c.toMs - c.fromMs) / 1000.0;
        EXPECT_GE(seconds, span);
        EXPECT_LT(seconds, span + 1.0 / c.fps);
        // The lead-in starts at or after time 0 and the last frame of the file is
        // still inside the span.
        EXPECT_GE(timing.FrameTime(-c.leadIn), 0);
        // The first lead-in frame is less than one frame after 0. For 30 fps from 209499, frame
        // -6284 lands at 209499 - 209467 = 32, below 1000 / 30 + 1 = 34.
        EXPECT_LT(timing.FrameTime(-c.leadIn), 1000 / c.fps + 1);
        EXPECT_LE(timing.FrameTime(c.frames - 1), c.toMs);
    }
}

TEST(SoundtrackSpan, CutsTheSpanAtItsSampleAndPadsPastTheEndWithSilence) {
    // One second of stereo frames numbered 0, 1, 2, ... on both channels.
    std::vector<int16_t> music(2 * 44100);
    // Frame n holds n modulo 30000 on both channels, so the expected values stay inside int16_t.
    for (size_t i = 0; i < music.size(); ++i) music[i] = static_cast<int16_t>(i / 2 % 30000);

    // 500..1000 ms is frames 22050..44100: 22050 stereo frames starting at value 22050.
    const std::vector<int16_t> half = SoundtrackSpan(music, 500, 1000);
    ASSERT_EQ(half.size(), 2u * 22050);
    EXPECT_EQ(half[0], 22050);
    EXPECT_EQ(half[1], 22050);
    EXPECT_EQ(half.back(), static_cast<int16_t>(44099 % 30000));

    // 1 ms is 44.1 frames: the span starts at frame 44.
    const std::vector<int16_t> odd = SoundtrackSpan(music, 1, 11);
    ASSERT_EQ(odd.size(), 2u * (485 - 44));
    EXPECT_EQ(odd[0], 44);

    // 900..1100 ms is frames 39690..48510, 8820 in all. The music ends at 44100, so frame 4409 of
    // the span holds the last sample and frames from 4410 on are zero.
    const std::vector<int16_t> across = SoundtrackSpan(music, 900, 1100);
    ASSERT_EQ(across.size(), 2u * 8820);
    EXPECT_EQ(across[2 * 4409], static_cast<int16_t>(44099 % 30000));
    EXPECT_TRUE(
        std::all_of(across.begin() + 2 * 4410, across.end(), [](int16_t s) { return s == 0; }));

    // With no music at all the whole span, 2000 ms or 88200 frames, comes back as silence.
    const std::vector<int16_t> silent = SoundtrackSpan({}, 0, 2000);
    ASSERT_EQ(silent.size(), 2u * 88200);
    EXPECT_TRUE(std::all_of(silent.begin(), silent.end(), [](int16_t s) { return s == 0; }));
}

TEST(FindOnPath, TakesTheFirstExecutableFileAndSkipsEverythingElse) {
    const auto dir = FreshTempDir();
    for (const char* folder : {"plain", "folder", "tool", "later"}) {
        std::filesystem::create_directories(dir / folder);
    }
    WriteFileBytes(dir / "plain" / "ffmpeg", "not executable");
    std::filesystem::create_directories(dir / "folder" / "ffmpeg");
    WriteFileBytes(dir / "tool" / "ffmpeg", "#!/bin/sh\n");
    chmod((dir / "tool" / "ffmpeg").c_str(), 0755);
    WriteFileBytes(dir / "later" / "ffmpeg", "#!/bin/sh\n");
    chmod((dir / "later" / "ffmpeg").c_str(), 0755);

    // The leading "::" gives empty entries. plain holds a non-executable file, folder holds a
    // directory with the name, and missing does not exist. All must be skipped to reach tool,
    // ahead of the equally valid later.
    const std::string search = "::" + (dir / "plain").string() + ":" + (dir / "folder").string() +
                               ":" + (dir / "missing").string() + ":" + (dir / "tool").string() +
                               ":" + (dir / "later").string();
    EXPECT_EQ(FindOnPath("ffmpeg", search), dir / "tool" / "ffmpeg");
    // An empty search list, a list with no executable match, or an absent name all return an empty
    // path.
    EXPECT_EQ(FindOnPath("ffmpeg", ""), std::filesystem::path());
    EXPECT_EQ(FindOnPath("ffmpeg", (dir / "plain").string()), std::filesystem::path());
    EXPECT_EQ(FindOnPath("ffprobe", search), std::filesystem::path());
}

TEST(PartialPath, HiddenBesideTheFileWithTheSameExtension) {
    // A dot hides the file and the tag goes before the last extension only; with no extension it
    // is appended.
    EXPECT_EQ(PartialPath("/videos/show.mp4", "vexo-12"), "/videos/.show.vexo-12.mp4");
    EXPECT_EQ(PartialPath("/videos/show.final.webm", "t"), "/videos/.show.final.t.webm");
    EXPECT_EQ(PartialPath("/videos/show", "t"), "/videos/.show.t");
}

bool Has(const std::vector<std::string>& args, std::string_view text) {
    return std::find(args.begin(), args.end(), text) != args.end();
}

TEST(FfmpegArguments, TheContainerFollowsTheExtension) {
    struct Case {
        const char* file;
        bool h264Aac;
        bool faststart;
    };
    // The extension is compared without regard to case. mp4 and mov get H.264 and AAC with
    // faststart, mkv gets them without faststart, and webm and avi get neither.
    for (const Case& c : std::vector<Case>{{"/v/show.mp4", true, true},
                                           {"/v/SHOW.MP4", true, true},
                                           {"/v/show.mov", true, true},
                                           {"/v/show.mkv", true, false},
                                           {"/v/show.webm", false, false},
                                           {"/v/show.avi", false, false}}) {
        const auto args = FfmpegArguments(160, 120, 25, "/v/.s.pcm", c.file);
        EXPECT_EQ(Has(args, "libx264"), c.h264Aac) << c.file;
        EXPECT_EQ(Has(args, "aac"), c.h264Aac) << c.file;
        EXPECT_EQ(Has(args, "+faststart"), c.faststart) << c.file;
        EXPECT_TRUE(Has(args, "yuv420p")) << c.file;
        EXPECT_TRUE(Has(args, "160x120")) << c.file;
        // The output file comes last, and both it and the raw audio input are passed with a file:
        // prefix.
        EXPECT_EQ(args.back(), std::string("file:") + c.file);
        EXPECT_TRUE(Has(args, "file:/v/.s.pcm")) << c.file;
    }
}

CommandLineResult Parse(std::vector<std::string_view> args) { return ParseCommandLine(args); }

TEST(ExportCommandLine, DefaultsAndWhatExportImplies) {
    // --export switches on batch and no-dialog, and off sound, vsync and fullscreen even when
    // asked for. It defaults to 60 fps, 0..209500 ms and 1280 x 720.
    const CommandLineResult result = Parse({"--export", "show.mp4", "--vsync", "--fullscreen"});
    ASSERT_EQ(result.action, CommandLineAction::Run) << result.error;
    const CommandLineOptions& options = result.options;
    EXPECT_TRUE(options.Exporting());
    EXPECT_EQ(options.exportFile, "show.mp4");
    EXPECT_EQ(options.exportFps, 60);
    EXPECT_EQ(options.exportFromMs, 0);
    EXPECT_EQ(options.exportToMs, 209500);
    EXPECT_EQ(options.settings.width, 1280);
    EXPECT_EQ(options.settings.height, 720);
    EXPECT_TRUE(options.batch);
    EXPECT_TRUE(options.noDialog);
    EXPECT_FALSE(options.settings.soundEnabled);
    EXPECT_FALSE(options.settings.vsync);
    EXPECT_FALSE(options.settings.fullscreen);
    EXPECT_FALSE(options.FixedStepClock());

    const CommandLineResult given = Parse({"--mode", "160x120", "--export", "a.mkv", "--fps", "25",
                                           "--from", "1000", "--to", "3000", "--seed", "7"});
    ASSERT_EQ(given.action, CommandLineAction::Run) << given.error;
    EXPECT_EQ(given.options.settings.width, 160);
    EXPECT_EQ(given.options.settings.height, 120);
    EXPECT_EQ(given.options.exportFps, 25);
    EXPECT_EQ(given.options.exportFromMs, 1000);
    EXPECT_EQ(given.options.exportToMs, 3000);
    EXPECT_EQ(given.options.seed, 7u);
}

TEST(ExportCommandLine, Mistakes) {
    // Each set must be rejected with a message. The cases are a missing or empty file name, fps
    // outside 1..1000 or not a number, from below 0 or to past 209500, and from not before to.
    // They also cover an odd width or height, export combined with timedemo, capture or step, and
    // fps, from or to without --export.
    for (const auto& args : std::vector<std::vector<std::string_view>>{
             {"--export"},
             {"--export", ""},
             {"--export", "a.mp4", "--fps", "0"},
             {"--export", "a.mp4", "--fps", "1001"},
             {"--export", "a.mp4", "--fps", "2x"},
             {"--export", "a.mp4", "--from", "-1"},
             {"--export", "a.mp4", "--to", "209501"},
             {"--export", "a.mp4", "--from", "2000", "--to", "2000"},
             {"--export", "a.mp4", "--from", "3000", "--to", "2000"},
             {"--export", "a.mp4", "--mode", "161x120"},
             {"--export", "a.mp4", "--mode", "160x121"},
             {"--export", "a.mp4", "--timedemo"},
             {"--export", "a.mp4", "--capture", "d", "--at", "0"},
             {"--export", "a.mp4", "--step", "10"},
             {"--fps", "25"},
             {"--from", "0"},
             {"--to", "100"}}) {
        const CommandLineResult result = Parse(args);
        EXPECT_EQ(result.action, CommandLineAction::Error) << args.back();
        EXPECT_FALSE(result.error.empty());
    }
}

}  // namespace
