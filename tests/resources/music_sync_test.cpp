// The drift check over a simulated sound device: the device plays what it is handed
// at its own rate, after what it still holds, and asks for the next buffer when it
// holds one; a stalled callback leaves it playing silence. What the simulated device
// actually plays is compared with the clock.
#include "resources/music_sync.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio_output.h"

namespace {

constexpr double kFramesPerMs = kAudioRate / 1000.0;
constexpr double kBufferMs = kAudioBufferFrames / kFramesPerMs;

class SimulatedDevice {
public:
    SimulatedDevice(double musicEndsMs, double speed)
        : endFrame_(static_cast<uint64_t>(musicEndsMs * kFramesPerMs)), speed_(speed) {
        // Opened paused: it holds a buffer of silence when the music starts at 0.
        played_.push_back({0, 0, kAudioBufferFrames, -1});
    }

    // One callback, run `stallMs` after the device asked for it.
    void Callback(double stallMs) {
        const double askedMs = std::max(lastCallbackMs_, EndMs() - kBufferMs / speed_);
        const double runMs = askedMs + stallMs;
        // The show clock reads whole milliseconds.
        const uint64_t from = sync_.StartOfNextBuffer(std::floor(runMs), stream_);
        if (from != stream_) {
            ++corrections_;
            stream_ = from;
        }
        const size_t music =
            stream_ < endFrame_ ? std::min<uint64_t>(kAudioBufferFrames, endFrame_ - stream_) : 0;
        played_.push_back({std::max(runMs, EndMs()), static_cast<double>(music), kAudioBufferFrames,
                           music > 0 ? static_cast<int64_t>(stream_) : -1});
        stream_ += music;
        sync_.Handed(music, kAudioBufferFrames);
        lastCallbackMs_ = runMs;
    }
    void RunUntil(double ms) {
        while (lastCallbackMs_ < ms) Callback(0);
    }
    // The stream moves on its own, as a decoder that skips or repeats would.
    void JumpStream(double ms) {
        stream_ = static_cast<uint64_t>(static_cast<double>(stream_) + ms * kFramesPerMs);
    }

    // The music the device plays at `ms`, in ms; NaN while it plays silence.
    double HeardAt(double ms) const {
        for (const Buffer& b : played_) {
            const double into = (ms - b.startMs) * kFramesPerMs * speed_;
            if (into < 0 || into >= b.frames) continue;
            if (b.firstFrame < 0 || into >= b.musicFrames) return NAN;
            return (static_cast<double>(b.firstFrame) + into) / kFramesPerMs;
        }
        return NAN;
    }
    // The largest |heard - clock| over [fromMs, toMs) where music plays.
    double WorstDifference(double fromMs, double toMs) const {
        double worst = 0;
        for (double ms = fromMs; ms < toMs; ms += 0.5) {
            const double heard = HeardAt(ms);
            if (!std::isnan(heard)) worst = std::max(worst, std::abs(heard - ms));
        }
        return worst;
    }
    int Corrections() const { return corrections_; }

private:
    struct Buffer {
        double startMs;
        double musicFrames;
        double frames;
        int64_t firstFrame;  // -1: silence
    };
    double EndMs() const {
        const Buffer& last = played_.back();
        return last.startMs + last.frames / kFramesPerMs / speed_;
    }

    MusicSync sync_{kAudioBufferFrames};
    std::vector<Buffer> played_;
    uint64_t stream_ = 0;
    uint64_t endFrame_;
    double speed_;  // the device's rate over the nominal one
    double lastCallbackMs_ = 0;
    int corrections_ = 0;
};

TEST(MusicSync, FirstBufferIsFedAheadByWhatTheDeviceHolds) {
    SimulatedDevice device(60000, 1.0);
    device.Callback(0);
    EXPECT_EQ(device.Corrections(), 1);
    device.RunUntil(2000);
    EXPECT_LE(device.WorstDifference(kBufferMs, 2000), 1.0);
}

TEST(MusicSync, TableOfDrifts) {
    struct Case {
        const char* name;
        double stallMs;      // callback stall at 5 s
        double jumpMs;       // stream jump at 5 s
        double speed;        // device rate over the nominal one
        double musicEndsMs;  // music length
        int minCorrections;  // after the first buffer
        int maxCorrections;
        double worstBeforeMs;  // |heard - clock| from 0.1 s to 5 s
        double worstAfterMs;   // |heard - clock| from 6 s to 10 s
    };
    const Case cases[] = {
        {"no drift", 0, 0, 1.0, 60000, 0, 0, 1.0, 1.0},
        {"drift inside the tolerance", 0, 10, 1.0, 60000, 0, 0, 1.0, 11.0},
        {"behind by 300 ms after a stalled callback", 300, 0, 1.0, 60000, 1, 1, 1.0, 1.0},
        {"behind by 300 ms", 0, -300, 1.0, 60000, 1, 1, 1.0, 1.0},
        {"ahead by 300 ms", 0, 300, 1.0, 60000, 1, 1, 1.0, 1.0},
        {"device plays 0.5% fast", 0, 0, 1.005, 60000, 2, 4, 16.0, 16.0},
        {"music ended before the stall", 300, 0, 1.0, 4000, 0, 0, 1.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedDevice device(c.musicEndsMs, c.speed);
        device.Callback(0);
        const int atStart = device.Corrections();
        device.RunUntil(5000);
        device.JumpStream(c.jumpMs);
        device.Callback(c.stallMs);
        device.RunUntil(10000);
        const int corrections = device.Corrections() - atStart;
        EXPECT_GE(corrections, c.minCorrections);
        EXPECT_LE(corrections, c.maxCorrections);
        EXPECT_LE(device.WorstDifference(100, 5000), c.worstBeforeMs);
        EXPECT_LE(device.WorstDifference(6000, 10000), c.worstAfterMs);
    }
}

// Within a second of a 300 ms stall the music as heard agrees with the clock within
// 20 ms, however the stall falls against the device's buffers.
TEST(MusicSync, RecoversWithinASecondWhereverTheStallFalls) {
    for (double at = 5000; at < 5000 + kBufferMs; at += 7) {
        SimulatedDevice device(60000, 1.0);
        device.RunUntil(at);
        device.Callback(300);
        device.RunUntil(7000);
        EXPECT_LE(device.WorstDifference(at + 1000, 7000), 20.0) << "stall at " << at << " ms";
    }
}

TEST(MusicSync, HeardPositionIsTheStreamLessTheQueue) {
    MusicSync sync(kAudioBufferFrames);
    // Before the device asks, it holds a buffer of silence.
    EXPECT_DOUBLE_EQ(sync.QueuedFrames(0), kAudioBufferFrames);
    const uint64_t from = sync.StartOfNextBuffer(10, 0);
    EXPECT_EQ(from, static_cast<uint64_t>(std::llround(10 * kFramesPerMs)) + kAudioBufferFrames);
    sync.Handed(kAudioBufferFrames, kAudioBufferFrames);
    const uint64_t stream = from + kAudioBufferFrames;
    EXPECT_NEAR(sync.HeardMs(10, stream), 10, 1e-9);
    EXPECT_NEAR(sync.HeardMs(30, stream), 30, 1e-9);
    // Left alone the device runs dry and the heard music stops at the stream position.
    EXPECT_NEAR(sync.HeardMs(1000, stream), stream / kFramesPerMs, 1e-9);
    EXPECT_FALSE(sync.Ended());
    sync.Handed(100, kAudioBufferFrames);
    EXPECT_TRUE(sync.Ended());
}

}  // namespace
