/*
 * Wraps an SDL audio device whose callback pulls PCM from a stored source. Open must come before
 * Start. Open first runs Close, so reopening replaces the previous device and source. Fill runs on
 * SDL's audio thread and pads any shortfall with silence.
 */
#include "platform/audio_output.h"

#include <SDL2/SDL.h>

#include <cstring>

bool AudioOutput::Open(PcmSource source) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    source_ = std::move(source);
    SDL_AudioSpec wanted{};
    wanted.freq = kAudioRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kAudioChannels;
    wanted.samples = kAudioBufferFrames;
    wanted.callback = Fill;
    wanted.userdata = this;
    // SDL converts to whatever the device takes, so the source always sees this format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    // On failure the source is dropped and the subsystem reference taken above is released,
    // leaving the object as Close would.
    if (device_ == 0) {
        source_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

void AudioOutput::Start() {
    if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
}

void AudioOutput::Stop() {
    // Pausing takes the device lock, so it waits for a callback that is still running.
    if (device_ != 0) SDL_PauseAudioDevice(device_, 1);
}

void AudioOutput::Lock() const {
    if (device_ != 0) SDL_LockAudioDevice(device_);
}

void AudioOutput::Unlock() const {
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

void AudioOutput::Close() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    source_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::Fill(void* self, uint8_t* stream, int bytes) {
    auto* output = static_cast<AudioOutput*>(self);
    const size_t frameBytes = sizeof(int16_t) * kAudioChannels;
    const size_t frames = static_cast<size_t>(bytes) / frameBytes;
    const size_t written = output->source_(reinterpret_cast<int16_t*>(stream), frames);
    // Clamped to the request so the memset offset stays inside the buffer. With bytes 8192, frames
    // is 2048; a source that writes 500 frames leaves 1548 × 4 = 6192 bytes zeroed.
    const size_t filled = (written < frames ? written : frames) * frameBytes;
    std::memset(stream + filled, 0, static_cast<size_t>(bytes) - filled);
}
