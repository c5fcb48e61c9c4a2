#pragma once
#include <array>
#include <chrono>
#include <cstdio>
#include <vector>

// Frame times of a timing run, per timeline position.
class TimedemoStats {
public:
    TimedemoStats();
    // After a frame rendered at this timeline position (0 to 8): its time is the wall
    // time since the previous frame (since construction for the first one).
    void FrameDone(int position);
    // One line per part, "part N frames F mean_ms X p99_ms Y" (N from 1), then
    // "total frames F mean_ms X fps Z".
    void Print(std::FILE* out) const;

private:
    std::chrono::steady_clock::time_point last;
    std::array<std::vector<double>, 9> frameMs;
};
