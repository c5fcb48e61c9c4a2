#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct openmpt_module;
struct mpg123_handle_struct;

// One music file decoded to 44100 Hz stereo 16-bit PCM: a tracker module through
// libopenmpt, or an MP3 stream through mpg123.
class MusicStream {
public:
    MusicStream() = default;
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;
    ~MusicStream() { Close(); }

    // A module held in memory (libopenmpt keeps its own copy).
    bool OpenModule(const uint8_t* data, size_t size);
    // An MP3 file at `path` (already resolved); false when no frame can be decoded.
    bool OpenMp3(const std::string& path);
    // Up to `frames` interleaved stereo frames; fewer, down to 0, once the music ends.
    size_t Read(int16_t* out, size_t frames);
    // The frame the next Read starts with, counted in music time from the start.
    uint64_t Position() const { return position_; }
    // Continues the music at `frame` (past the end: at the end). Returns the frame it
    // continues from, which is `frame` unless the music is shorter or the decoder
    // cannot get there.
    uint64_t Seek(uint64_t frame);
    void Close();
    bool IsOpen() const { return module_ || mp3_; }

private:
    uint64_t SeekModule(uint64_t frame);
    // Reads and drops frames up to `frame`; returns the position reached.
    uint64_t SkipTo(uint64_t frame);

    openmpt_module* module_ = nullptr;
    mpg123_handle_struct* mp3_ = nullptr;
    uint64_t position_ = 0;
};

// A music name is an MP3 stream when it contains "MP3" anywhere (the script passes it
// in upper case); anything else is a tracker module.
bool IsMp3Name(const std::string& fileName);

// Opens `fileName` (resolved like every file name) as the kind its name says.
bool OpenMusicFile(const std::string& fileName, MusicStream& stream);

// Offline rendering stops here even for music that never ends.
inline constexpr int kMaxRenderSeconds = 20 * 60;

// The whole music file as interleaved stereo 16-bit PCM at 44100 Hz (at most
// kMaxRenderSeconds, and only up to a stop signal). False when the file cannot be
// opened as its kind.
bool RenderMusicFile(const std::string& fileName, std::vector<int16_t>& pcm);
