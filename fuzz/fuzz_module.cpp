// Tracker modules over arbitrary bytes, through the music stream as the player uses
// it: open from memory and render the first second.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio_output.h"
#include "resources/music_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MusicStream stream;
    if (!stream.OpenModule(data, size)) return 0;
    std::vector<int16_t> pcm(1024 * kAudioChannels);
    for (int chunk = 0; chunk < kAudioRate / 1024; ++chunk) {
        const size_t got = stream.Read(pcm.data(), 1024);
        if (got > 1024) __builtin_trap();
        if (got == 0) break;
    }
    return 0;
}
