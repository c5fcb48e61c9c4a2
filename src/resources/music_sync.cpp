#include "resources/music_sync.h"

#include <algorithm>
#include <cmath>

#include "platform/audio_output.h"

namespace {

constexpr double kFramesPerMs = kAudioRate / 1000.0;

}  // namespace

double MusicSync::QueuedFrames(double clockMs) const {
    if (!asked_) return bufferFrames_;
    return std::max(0.0, queued_ - std::max(0.0, clockMs - askedMs_) * kFramesPerMs);
}

double MusicSync::HeardMs(double clockMs, uint64_t streamFrame) const {
    return (static_cast<double>(streamFrame) - QueuedFrames(clockMs)) / kFramesPerMs;
}

uint64_t MusicSync::StartOfNextBuffer(double clockMs, uint64_t streamFrame) {
    // Asking shows the device holds no more than a buffer: one that plays faster than
    // the clock is caught here instead of piling up a queue it does not have.
    const double queued = std::min(QueuedFrames(clockMs), bufferFrames_);
    asked_ = true;
    askedMs_ = clockMs;
    queued_ = queued;
    if (ended_) return streamFrame;
    const double heardMs = (static_cast<double>(streamFrame) - queued) / kFramesPerMs;
    if (std::abs(heardMs - clockMs) <= toleranceMs_) return streamFrame;
    // The new buffer plays once the queued frames have: it starts where the clock
    // will be by then.
    const double target = clockMs * kFramesPerMs + queued;
    return static_cast<uint64_t>(std::llround(std::max(0.0, target)));
}

void MusicSync::Handed(size_t musicFrames, size_t handedFrames) {
    queued_ += static_cast<double>(handedFrames);
    if (musicFrames < handedFrames) ended_ = true;
}
