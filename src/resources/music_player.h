#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/audio_output.h"
#include "resources/music_stream.h"
#include "resources/music_sync.h"

// Capability bit: the music was requested (sound enabled at start-up).
inline constexpr unsigned kMusicRequestedBit = 0x2;

// The show time in ms; called on the sound device's thread.
using ShowClock = double (*)();

// The show's one piece of music. The capability set and `musicPlaying` belong to the
// engine object and are passed in. Nothing here ever shows a message: without a device
// or a readable file the show runs silently.
class MusicPlayer {
public:
    // With sound disabled does nothing and returns false (no device is opened).
    // Otherwise sets the requested bit in `capabilities`, opens the sound device and the
    // file (an MP3 stream when the name contains "MP3", else a module), ready to start.
    bool LoadMusic(const std::string& fileName, bool soundEnabled, unsigned& capabilities);
    // When the music was requested: starts playback and sets `musicPlaying`; false when
    // nothing was loaded. True when the music was never requested. With a clock, the
    // music as heard follows it (MusicSync) from the start to the music's end.
    bool StartMusic(unsigned capabilities, bool& musicPlaying, ShowClock clock = nullptr);
    // When playing: stops playback, releases the device and the file, clears
    // `musicPlaying`.
    void StopMusic(bool& musicPlaying);

    // 0 module, 1 stream.
    int Kind() const { return kind_; }
    bool DeviceOpen() const { return output_.IsOpen(); }
    // The music as heard at show time `clockMs`, in ms from its start; nothing when
    // no music plays or it does not follow a clock.
    std::optional<double> HeardMs(double clockMs) const;

private:
    // The device's callback: the next `frames` frames of music.
    size_t Fill(int16_t* out, size_t frames);

    int kind_ = 0;
    ShowClock clock_ = nullptr;
    MusicSync sync_{kAudioBufferFrames};
    // Declared before the output so the device, whose thread reads the stream, closes
    // first.
    MusicStream stream_;
    AudioOutput output_;
};
