#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

// The player's sound: 44100 Hz, stereo, interleaved signed 16-bit samples.
inline constexpr int kAudioRate = 44100;
inline constexpr int kAudioChannels = 2;
// Frames the device asks for at a time: about 46 ms.
inline constexpr int kAudioBufferFrames = 2048;

// Writes up to `frames` stereo frames to `out` and returns how many it wrote; fewer
// means the music has ended (the rest of the device's buffer is silence).
using PcmSource = std::function<size_t(int16_t* out, size_t frames)>;

// The default sound device. While it plays, the source is called on the device's own
// thread; Stop and Close return only once no call is running any more.
class AudioOutput {
public:
    AudioOutput() = default;
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;
    ~AudioOutput() { Close(); }

    // Opens the device paused. False when there is no usable device.
    bool Open(PcmSource source);
    void Start();
    void Stop();
    void Close();
    bool IsOpen() const { return device_ != 0; }
    // Between Lock and Unlock the source is not being called and will not be.
    void Lock() const;
    void Unlock() const;

private:
    static void Fill(void* self, uint8_t* stream, int bytes);

    uint32_t device_ = 0;
    PcmSource source_;
};
