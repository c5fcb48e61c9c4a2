/*
 * Plays the show's music through a sound device whose thread calls Fill for each buffer. LoadMusic
 * opens the device, then the file. StartMusic resets the sync and starts the device, and StopMusic
 * stops and releases both. With a show clock, Fill asks MusicSync where each buffer must begin and
 * seeks the stream there when the heard music has strayed.
 */
#include "resources/music_player.h"

bool MusicPlayer::LoadMusic(const std::string& fileName, bool soundEnabled,
                            unsigned& capabilities) {
    if (!soundEnabled) return false;
    // Set before anything can fail, so the bit records the request even when no device or file
    // opens, and StartMusic then reports false.
    capabilities |= kMusicRequestedBit;
    kind_ = IsMp3Name(fileName) ? 1 : 0;
    if (!output_.Open([this](int16_t* out, size_t frames) { return Fill(out, frames); })) {
        return false;
    }
    if (!OpenMusicFile(fileName, stream_)) {
        // Nothing will play: the device is not kept open for the rest of the show.
        output_.Close();
        return false;
    }
    return true;
}

bool MusicPlayer::StartMusic(unsigned capabilities, bool& musicPlaying, ShowClock clock) {
    if (!(capabilities & kMusicRequestedBit)) return true;
    if (!output_.IsOpen() || !stream_.IsOpen()) return false;
    // The device is paused, so its thread reads none of this until Start.
    clock_ = clock;
    sync_ = MusicSync(kAudioBufferFrames);
    output_.Start();
    musicPlaying = true;
    return true;
}

void MusicPlayer::StopMusic(bool& musicPlaying) {
    if (!musicPlaying) return;
    output_.Stop();
    output_.Close();
    stream_.Close();
    clock_ = nullptr;
    musicPlaying = false;
}

size_t MusicPlayer::Fill(int16_t* out, size_t frames) {
    // Without a clock the stream simply plays straight on.
    if (!clock_) return stream_.Read(out, frames);
    const uint64_t from = sync_.StartOfNextBuffer(clock_(), stream_.Position());
    if (from != stream_.Position()) stream_.Seek(from);
    const size_t music = stream_.Read(out, frames);
    sync_.Handed(music, frames);
    return music;
}

std::optional<double> MusicPlayer::HeardMs(double clockMs) const {
    if (!clock_) return std::nullopt;
    output_.Lock();
    const double heard = sync_.HeardMs(clockMs, stream_.Position());
    output_.Unlock();
    return heard;
}
