#include "app/frame_capture.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/message_box.h"
#include "platform/png_writer.h"

FrameCapture::FrameCapture(std::filesystem::path dir, std::vector<int> ascendingTimes, int width,
                           int height)
    : dir(std::move(dir)), times(std::move(ascendingTimes)), width(width), height(height) {}

bool FrameCapture::SaveFrame(int listedTime) {
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    std::vector<uint8_t> bottomUp(rowBytes * static_cast<size_t>(height));
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    for (int row = 0; row < height; ++row) {
        std::copy_n(bottomUp.begin() + static_cast<ptrdiff_t>(rowBytes * (height - 1 - row)),
                    rowBytes, topDown.begin() + static_cast<ptrdiff_t>(rowBytes * row));
    }
    const auto path = dir / ("frame_" + std::to_string(listedTime) + ".png");
    if (WritePngRgb(path, width, height, topDown)) return true;
    ShowMessage("Capture", "Cannot write " + path.string(), MessageIcon::Error);
    return false;
}

bool FrameCapture::AfterRender(int time) {
    while (next < times.size() && time >= times[next]) {
        if (!SaveFrame(times[next])) {
            failed = true;
            return false;
        }
        ++next;
    }
    return next < times.size();
}
