#pragma once
#include <array>
#include <chrono>
#include <cstdio>
#include <vector>

// Frame times of a timing run, per timeline position, and the floor they are
// compared with: the time of a frame that draws one full-screen textured, blended
// quad at the same size, measured in the same run.
class TimedemoStats {
public:
    TimedemoStats();
    // After a frame rendered at this timeline position (0 to 8): its time is the wall
    // time since the previous frame (since construction for the first one).
    void FrameDone(int position);
    // Renders and presents floor frames in the current window and keeps their mean.
    void MeasureFloor(int width, int height);
    // One line per part, "part N frames F mean_ms X p99_ms Y ratio R" (N from 1, R =
    // X / floor_ms), then "total frames F mean_ms X fps Z floor_ms W".
    void Print(std::FILE* out) const;

private:
    std::chrono::steady_clock::time_point last;
    std::array<std::vector<double>, 9> frameMs;
    double floorMs = 0.0;
};
