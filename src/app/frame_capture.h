#pragma once
#include <filesystem>
#include <vector>

// Saves the first frame whose time reaches each listed time as DIR/frame_<MS>.png
// (RGB, top row first), read from the output before it is shown.
class FrameCapture {
public:
    FrameCapture(std::filesystem::path dir, std::vector<int> ascendingTimes, int width, int height);
    // After a frame of this time is rendered: saves what it reaches. False once the
    // last time is saved or a file could not be written.
    bool AfterRender(int time);
    bool Failed() const { return failed; }

private:
    bool SaveFrame(int listedTime);

    std::filesystem::path dir;
    std::vector<int> times;
    size_t next = 0;
    int width;
    int height;
    bool failed = false;
};
