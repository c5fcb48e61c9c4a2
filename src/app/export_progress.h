#pragma once
#include <chrono>
#include <cstdio>
#include <string>

// The progress bar of an export on a terminal: frames done, speed against real time
// and the time left. On a terminal one line is redrawn (at most ten times a second);
// elsewhere, as in a log, a line is added at every tenth of the frames.
class ExportProgress {
public:
    ExportProgress(std::FILE* out, long long leadInFrames, long long frames, int fps);
    // After a frame played only to bring the show to the start of the span.
    void LeadInFrameDone();
    // After a frame went to the file.
    void FrameDone();
    // Ends the line once the export stopped, finished or not.
    void Close();

private:
    void Show(bool force);

    std::FILE* out_;
    bool terminal_;
    long long leadInFrames_;
    long long frames_;
    int fps_;
    long long leadInDone_ = 0;
    long long done_ = 0;
    int tenthsShown_ = -1;
    bool lineOpen_ = false;
    std::chrono::steady_clock::time_point exportStart_;
    std::chrono::steady_clock::time_point lastShown_;
};

// "[#####-----]  1234/12570 frames  2.35x  left 01:23" style line, without line end.
// A negative `secondsLeft` is not known yet.
std::string ProgressLine(long long done, long long total, double speed, double secondsLeft);
