#pragma once
#include <memory>
#include <string>

#include "platform/audio_output.h"
#include "resources/music_stream.h"

// Capability bit: the music was requested (sound enabled at start-up).
inline constexpr unsigned kMusicRequestedBit = 0x2;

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
    // nothing was loaded. True when the music was never requested.
    bool StartMusic(unsigned capabilities, bool& musicPlaying);
    // When playing: stops playback, releases the device and the file, clears
    // `musicPlaying`.
    void StopMusic(bool& musicPlaying);

    // 0 module, 1 stream.
    int Kind() const { return kind_; }
    bool DeviceOpen() const { return output_.IsOpen(); }

private:
    int kind_ = 0;
    // Declared before the output so the device, whose thread reads the stream, closes
    // first.
    MusicStream stream_;
    AudioOutput output_;
};
