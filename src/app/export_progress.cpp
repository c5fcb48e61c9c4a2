/*
 * Draws export progress to a stream. ExportProgress counts lead-in frames and then exported
 * frames, and Show turns the current counts into a line built from Bar, Clock and ProgressLine.
 * Until the first exported frame the line describes the lead-in; after that it shows the speed and
 * the time left, measured from the end of the lead-in. On a terminal the line is rewritten in
 * place after a carriage return, so Close must end it; elsewhere each line ends itself.
 */
#include "app/export_progress.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kBarWidth = 30;
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);

// Filled cells are done*30/total, rounded down and capped at the width: 1234 of 12570 gives 2 '#'
// and 28 '-'. A zero total draws an empty bar.
std::string Bar(long long done, long long total) {
    const long long filled =
        total > 0 ? std::min<long long>(kBarWidth, done * kBarWidth / total) : 0;
    return "[" + std::string(static_cast<size_t>(filled), '#') +
           std::string(static_cast<size_t>(kBarWidth - filled), '-') + "]";
}

// Rounds to whole seconds first: 551.2 gives "09:11" and 3725 gives "1:02:05".
std::string Clock(double seconds) {
    const long long whole = std::llround(seconds);
    char text[32];
    if (whole >= 3600) {
        std::snprintf(text, sizeof(text), "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60,
                      whole % 60);
    } else {
        std::snprintf(text, sizeof(text), "%02lld:%02lld", whole / 60, whole % 60);
    }
    return text;
}

}  // namespace

std::string ProgressLine(long long done, long long total, double speed, double secondsLeft) {
    char counts[64];
    std::snprintf(counts, sizeof(counts), "  %lld/%lld frames  %.2fx  left ", done, total, speed);
    return Bar(done, total) + counts +
           (secondsLeft < 0 ? std::string("--:--") : Clock(secondsLeft));
}

ExportProgress::ExportProgress(std::FILE* out, long long leadInFrames, long long frames, int fps)
    : out_(out),
      terminal_(isatty(fileno(out)) != 0),
      leadInFrames_(leadInFrames),
      frames_(frames),
      fps_(fps),
      exportStart_(std::chrono::steady_clock::now()),
      lastShown_(exportStart_) {}

void ExportProgress::LeadInFrameDone() {
    ++leadInDone_;
    // The export clock restarts when the lead-in ends, so the speed and time left leave the
    // lead-in out.
    if (leadInDone_ == leadInFrames_) exportStart_ = std::chrono::steady_clock::now();
    Show(leadInDone_ == 1);
}

void ExportProgress::FrameDone() {
    ++done_;
    Show(done_ == 1 || done_ == frames_);
}

void ExportProgress::Close() {
    if (!lineOpen_) return;
    if (terminal_) std::fputc('\n', out_);
    lineOpen_ = false;
    std::fflush(out_);
}

void ExportProgress::Show(bool force) {
    const auto now = std::chrono::steady_clock::now();
    const bool leadIn = done_ == 0;
    const long long count = leadIn ? leadInDone_ : done_;
    const long long total = leadIn ? leadInFrames_ : frames_;
    if (terminal_) {
        if (!force && now - lastShown_ < kRedrawInterval) return;
    } else {
        // Outside a terminal a line is printed only when the tenth changes: 5 of 50 frames is
        // tenth 1. A zero total counts as finished.
        const int tenths = total > 0 ? static_cast<int>(count * 10 / total) : 10;
        if (!force && tenths == tenthsShown_) return;
        tenthsShown_ = tenths;
    }
    lastShown_ = now;

    std::string line;
    if (leadIn) {
        line = "vexo: playing up to the start " + Bar(count, total) + "  " + std::to_string(count) +
               "/" + std::to_string(total) + " frames";
    } else {
        const double seconds = std::chrono::duration<double>(now - exportStart_).count();
        // Speed is video time per real second: 120 frames at 60 fps in 1 s gives 2.00x. Time left
        // scales the elapsed time by the frames still to go: 1234 of 12570 done in 60 s leaves
        // about 551 s.
        const double speed = seconds > 0 ? static_cast<double>(done_) / fps_ / seconds : 0.0;
        const double left = done_ > 0 && seconds > 0 ? static_cast<double>(frames_ - done_) *
                                                           seconds / static_cast<double>(done_)
                                                     : -1.0;
        line = "vexo: exporting " + ProgressLine(done_, frames_, speed, left);
    }
    if (terminal_) {
        // Clear to the end of the line: a shorter line must not leave the old tail.
        std::fprintf(out_, "\r%s\033[K", line.c_str());
        lineOpen_ = true;
    } else {
        std::fprintf(out_, "%s\n", line.c_str());
    }
    std::fflush(out_);
}
