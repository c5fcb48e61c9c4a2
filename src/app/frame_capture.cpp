/*
 * Saves PNG snapshots at listed show times. After each rendered frame, AfterRender saves the
 * picture once for every listed time that the frame's time reaches, naming each file by the listed
 * time.
 */
#include "app/frame_capture.h"

#include <cstdint>
#include <string>

#include "app/picture_output.h"
#include "platform/message_box.h"
#include "platform/png_writer.h"

FrameCapture::FrameCapture(std::filesystem::path dir, std::vector<int> ascendingTimes, int width,
                           int height)
    : dir(std::move(dir)), times(std::move(ascendingTimes)), width(width), height(height) {}

bool FrameCapture::SaveFrame(int listedTime) {
    std::vector<uint8_t> topDown;
    ReadFramebufferTopDown(width, height, topDown);
    const auto path = dir / ("frame_" + std::to_string(listedTime) + ".png");
    if (WritePngRgb(path, width, height, topDown)) return true;
    ShowMessage("Capture", "Cannot write " + path.string(), MessageIcon::Error);
    return false;
}

bool FrameCapture::AfterRender(int time) {
    // One frame can cover several times: with 100 and 300 listed, a first frame at 320 saves both
    // from the same picture.
    while (next < times.size() && time >= times[next]) {
        if (!SaveFrame(times[next])) {
            failed = true;
            return false;
        }
        ++next;
    }
    return next < times.size();
}
