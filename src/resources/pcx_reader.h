#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "resources/decoded_image.h"

// 8-bit palette PCX images. Width is bytes per line times planes, height ymax - ymin + 1;
// the palette is the last 768 bytes of the file and the pixels between the 128-byte
// header and the palette are one run-length stream.
//
// A file too short for its header and palette, a non-zero byte at offset 64, or a size
// that is zero, negative or over the pixel cap fails. Pixels the stream does not reach
// stay black.
bool DecodePcx(const uint8_t* data, size_t size, DecodedImage& image);

// Reads and decodes the PCX file at `path` (resolved like every file name).
bool ReadPcxFile(const std::string& path, DecodedImage& image);
