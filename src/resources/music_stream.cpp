#include "resources/music_stream.h"

#include <libopenmpt/libopenmpt.h>
#include <mpg123.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>

#include "platform/audio_output.h"
#include "platform/stop_signals.h"
#include "resources/path_resolver.h"
#include "scene3ds/show_file.h"

namespace {

// mpg123 reads an MP3 through a descriptor opened by the show-file rules, and closes it
// with the stream.
int DescriptorOf(void* handle) { return static_cast<int>(reinterpret_cast<intptr_t>(handle)); }

mpg123_ssize_t ReadMp3(void* handle, void* buffer, size_t bytes) {
    for (;;) {
        const ssize_t got = ::read(DescriptorOf(handle), buffer, bytes);
        if (got >= 0 || errno != EINTR) return got;
    }
}

off_t SeekMp3(void* handle, off_t offset, int whence) {
    return ::lseek(DescriptorOf(handle), offset, whence);
}

void CloseMp3(void* handle) { ::close(DescriptorOf(handle)); }

}  // namespace

bool MusicStream::OpenModule(const uint8_t* data, size_t size) {
    Close();
    module_ = openmpt_module_create_from_memory2(data, size, openmpt_log_func_silent, nullptr,
                                                 openmpt_error_func_ignore, nullptr, nullptr,
                                                 nullptr, nullptr);
    // After a seek, notes struck before the new position go on sounding from where
    // they would be, not from their start.
    if (module_) openmpt_module_ctl_set_boolean(module_, "seek.sync_samples", 1);
    return module_ != nullptr;
}

bool MusicStream::OpenMp3(const std::string& path) {
    Close();
    ShowFile file;
    if (file.Open(path, kMaxMusicBytes) != ShowFileStatus::Ok) return false;
    mp3_ = mpg123_new(nullptr, nullptr);
    if (!mp3_ || mpg123_replace_reader_handle(mp3_, ReadMp3, SeekMp3, CloseMp3) != MPG123_OK) {
        Close();
        return false;
    }
    // Whatever the file's rate and channels, the decoder delivers the player's format.
    mpg123_param(mp3_, MPG123_FLAGS, MPG123_FORCE_STEREO | MPG123_QUIET, 0);
    mpg123_param(mp3_, MPG123_FORCE_RATE, kAudioRate, 0);
    mpg123_format_none(mp3_);
    mpg123_format(mp3_, kAudioRate, MPG123_STEREO, MPG123_ENC_SIGNED_16);
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    // From here on the stream owns the descriptor. Reading the format decodes up to the
    // first frame: a file without one fails here.
    void* handle = reinterpret_cast<void*>(static_cast<intptr_t>(file.Release()));
    if (mpg123_open_handle(mp3_, handle) != MPG123_OK ||
        mpg123_getformat(mp3_, &rate, &channels, &encoding) != MPG123_OK || rate != kAudioRate ||
        channels != kAudioChannels || encoding != MPG123_ENC_SIGNED_16) {
        Close();
        return false;
    }
    return true;
}

size_t MusicStream::Read(int16_t* out, size_t frames) {
    size_t done = 0;
    if (module_) {
        while (done < frames) {
            const size_t got = openmpt_module_read_interleaved_stereo(
                module_, kAudioRate, frames - done, out + done * kAudioChannels);
            if (got == 0) break;
            done += got;
        }
    } else if (mp3_) {
        const size_t frameBytes = sizeof(int16_t) * kAudioChannels;
        while (done < frames) {
            size_t bytes = 0;
            const int result = mpg123_read(mp3_, out + done * kAudioChannels,
                                           (frames - done) * frameBytes, &bytes);
            done += bytes / frameBytes;
            if (result != MPG123_OK || bytes == 0) break;
        }
    }
    position_ += done;
    return done;
}

uint64_t MusicStream::Seek(uint64_t frame) {
    if (module_) return SeekModule(frame);
    if (mp3_) {
        const off_t landed = mpg123_seek(mp3_, static_cast<off_t>(frame), SEEK_SET);
        if (landed >= 0) position_ = static_cast<uint64_t>(landed);
        return SkipTo(frame);
    }
    return position_;
}

uint64_t MusicStream::SeekModule(uint64_t frame) {
    const double target = static_cast<double>(frame) / kAudioRate;
    double landed = openmpt_module_set_position_seconds(module_, target);
    // A module continues only at the start of a row, and the row found may begin
    // after the target: go back one row and play up to the target silently.
    if (landed > target) {
        int order = openmpt_module_get_current_order(module_);
        int row = openmpt_module_get_current_row(module_) - 1;
        if (row < 0 && order > 0) {
            --order;
            const int pattern = openmpt_module_get_order_pattern(module_, order);
            row = openmpt_module_get_pattern_num_rows(module_, pattern) - 1;
        }
        if (row >= 0) landed = openmpt_module_set_position_order_row(module_, order, row);
    }
    position_ = static_cast<uint64_t>(std::llround(std::max(0.0, landed) * kAudioRate));
    return SkipTo(frame);
}

uint64_t MusicStream::SkipTo(uint64_t frame) {
    constexpr size_t kScratchFrames = 1024;
    int16_t scratch[kScratchFrames * kAudioChannels];
    while (position_ < frame) {
        const size_t wanted =
            static_cast<size_t>(std::min<uint64_t>(kScratchFrames, frame - position_));
        if (Read(scratch, wanted) == 0) break;
    }
    return position_;
}

void MusicStream::Close() {
    if (module_) openmpt_module_destroy(module_);
    module_ = nullptr;
    if (mp3_) mpg123_delete(mp3_);
    mp3_ = nullptr;
    position_ = 0;
}

bool IsMp3Name(const std::string& fileName) { return fileName.find("MP3") != std::string::npos; }

bool OpenMusicFile(const std::string& fileName, MusicStream& stream) {
    const std::string path = ResolvePath(fileName);
    if (IsMp3Name(fileName)) return stream.OpenMp3(path);
    ShowFileBytes bytes;
    if (ReadShowFile(path, kMaxMusicBytes, bytes) != ShowFileStatus::Ok) return false;
    return stream.OpenModule(bytes.data.get(), bytes.size);
}

bool RenderMusicFile(const std::string& fileName, std::vector<int16_t>& pcm) {
    pcm.clear();
    MusicStream stream;
    if (!OpenMusicFile(fileName, stream)) return false;
    constexpr size_t kChunkFrames = 4096;
    constexpr size_t kMaxFrames = static_cast<size_t>(kMaxRenderSeconds) * kAudioRate;
    std::vector<int16_t> chunk(kChunkFrames * kAudioChannels);
    size_t frames = 0;
    // Rendering a long piece takes seconds; a stop signal ends it where it is.
    while (frames < kMaxFrames && StopSignal() == 0) {
        const size_t got = stream.Read(chunk.data(), std::min(kChunkFrames, kMaxFrames - frames));
        if (got == 0) break;
        pcm.insert(pcm.end(), chunk.begin(), chunk.begin() + got * kAudioChannels);
        frames += got;
    }
    return true;
}
