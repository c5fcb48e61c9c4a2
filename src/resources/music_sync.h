#pragma once
#include <cstddef>
#include <cstdint>

// How far the music as heard may stray from the show clock before it is put back
// where the clock is. Well inside what an eye and ear take for one event (a flash
// that leads or trails its hit by a few tens of milliseconds), and well above what
// the queue estimate wanders while the device plays evenly (the clock reads whole
// milliseconds), so a steady device never sees a correction.
inline constexpr double kMusicSyncToleranceMs = 15.0;

// Keeps the music as heard on the show clock. The device takes the music a buffer
// at a time through its callback and plays each buffer after what it still holds,
// so what is heard is the stream position less what is still queued. The device
// does not report its queue; it is tracked from what was handed over and the time
// since, on the rule that a device asks for more while it holds at most one buffer
// (so it holds one when it starts, from the silence it played while paused), and
// that a device left waiting longer than its queue lasts has run dry: a stalled
// callback leaves it playing silence while the clock goes on.
//
// Times are show-clock milliseconds; positions are frames of music from its start.
class MusicSync {
public:
    explicit MusicSync(size_t bufferFrames, double toleranceMs = kMusicSyncToleranceMs)
        : bufferFrames_(static_cast<double>(bufferFrames)), toleranceMs_(toleranceMs) {}

    // The device asks for its next buffer at `clockMs` while the stream stands at
    // `streamFrame`. Returns the frame the buffer must start with to be heard at the
    // time it belongs to: `streamFrame` itself while the music as heard is within the
    // tolerance of the clock, and always once the music has ended.
    uint64_t StartOfNextBuffer(double clockMs, uint64_t streamFrame);
    // The callback handed over `handedFrames` frames, of which the first `musicFrames`
    // are music; fewer means the music has ended.
    void Handed(size_t musicFrames, size_t handedFrames);

    // Frames handed over and not yet heard at `clockMs` (not before the last callback).
    double QueuedFrames(double clockMs) const;
    // The music as heard at `clockMs`, in ms, when the stream stands at `streamFrame`.
    double HeardMs(double clockMs, uint64_t streamFrame) const;
    bool Ended() const { return ended_; }

private:
    double bufferFrames_;
    double toleranceMs_;
    bool asked_ = false;  // the device has asked for a buffer
    double askedMs_ = 0;  // when it last asked
    double queued_ = 0;   // frames queued right after the last hand-over
    bool ended_ = false;
};
