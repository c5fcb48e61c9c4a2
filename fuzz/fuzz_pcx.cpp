// The PCX reader over arbitrary bytes: every success has a consistent pixel buffer.
#include <cstddef>
#include <cstdint>

#include "resources/pcx_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DecodedImage image;
    if (DecodePcx(data, size, image) &&
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * 3) {
        __builtin_trap();
    }
    return 0;
}
