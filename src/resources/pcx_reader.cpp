/*
 * Decodes an 8-bit palette PCX held in memory into RGB pixels. It reads the size from the header,
 * then expands the run-length stream through the palette at the end of the data. ReadPcxFile loads
 * the file and hands its bytes over.
 */
#include "resources/pcx_reader.h"

#include <vector>

#include "resources/path_resolver.h"
#include "scene3ds/show_file.h"

namespace {

constexpr size_t kHeaderSize = 128;
constexpr size_t kPaletteSize = 768;

int Read16(const uint8_t* data, size_t offset) { return data[offset] | (data[offset + 1] << 8); }

}  // namespace

bool DecodePcx(const uint8_t* data, size_t size, DecodedImage& image) {
    if (!data || size < kHeaderSize + kPaletteSize || data[64] != 0) return false;
    const int width = Read16(data, 66) * data[65];
    // This is ymax at offset 10 less ymin at offset 6, inclusive: 0 and 199 give 200 rows. A ymin
    // above ymax gives zero or less, which fails below.
    const int height = Read16(data, 10) - Read16(data, 6) + 1;
    if (width <= 0 || height <= 0 || static_cast<int64_t>(width) * height > kMaxImagePixels) {
        return false;
    }
    const uint8_t* palette = data + size - kPaletteSize;
    const uint8_t* stream = data + kHeaderSize;
    const uint8_t* streamEnd = palette;

    const size_t pixelCount = static_cast<size_t>(width) * height;
    std::vector<uint8_t> pixels(pixelCount * 3, 0);
    size_t produced = 0;
    while (produced < pixelCount && stream < streamEnd) {
        size_t count = 1;
        uint8_t index = *stream++;
        // A byte with both top bits set is a run, and its low six bits count copies of the next
        // byte. So 0xC5 followed by 7 gives five pixels of colour 7, and 0xC0 gives none.
        if (index >= 192) {
            if (stream == streamEnd) break;  // a run whose colour byte is missing
            count = index & 0x3F;
            index = *stream++;
        }
        for (; count > 0 && produced < pixelCount; --count, ++produced) {
            // Any byte value is a valid index, since the 768-byte palette holds 256 colours.
            const uint8_t* colour = palette + 3 * index;
            pixels[3 * produced + 0] = colour[0];
            pixels[3 * produced + 1] = colour[1];
            pixels[3 * produced + 2] = colour[2];
        }
    }
    image.pixels = std::move(pixels);
    image.width = width;
    image.height = height;
    return true;
}

bool ReadPcxFile(const std::string& path, DecodedImage& image) {
    ShowFileBytes bytes;
    if (ReadShowFile(ResolvePath(path), kMaxPcxBytes, bytes) != ShowFileStatus::Ok) return false;
    return DecodePcx(bytes.data.get(), bytes.size, image);
}
