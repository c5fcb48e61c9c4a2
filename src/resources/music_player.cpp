#include "resources/music_player.h"

bool MusicPlayer::LoadMusic(const std::string& fileName, bool soundEnabled,
                            unsigned& capabilities) {
    if (!soundEnabled) return false;
    capabilities |= kMusicRequestedBit;
    kind_ = IsMp3Name(fileName) ? 1 : 0;
    if (!output_.Open([this](int16_t* out, size_t frames) { return stream_.Read(out, frames); })) {
        return false;
    }
    if (!OpenMusicFile(fileName, stream_)) {
        // Nothing will play: the device is not kept open for the rest of the show.
        output_.Close();
        return false;
    }
    return true;
}

bool MusicPlayer::StartMusic(unsigned capabilities, bool& musicPlaying) {
    if (!(capabilities & kMusicRequestedBit)) return true;
    if (!output_.IsOpen() || !stream_.IsOpen()) return false;
    output_.Start();
    musicPlaying = true;
    return true;
}

void MusicPlayer::StopMusic(bool& musicPlaying) {
    if (!musicPlaying) return;
    output_.Stop();
    output_.Close();
    stream_.Close();
    musicPlaying = false;
}
